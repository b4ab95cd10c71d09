// SPDX-License-Identifier: MIT
// Debian's chromium, headless, with a profile of its own in a temporary folder, for the browser
// tests and the page's benchmark. BASE50_CHROMIUM says which chromium.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import puppeteer from "puppeteer-core";

// The browser, and how to close it and remove its profile.
export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), "base50-chromium-"));
  const removeProfile = () => rmSync(profile, { recursive: true, force: true });
  try {
    const browser = await puppeteer.launch({
      executablePath: process.env.BASE50_CHROMIUM ?? "/usr/bin/chromium",
      headless: true,
      args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--disable-quic", `--user-data-dir=${profile}`],
    });
    return { browser, close: () => browser.close().finally(removeProfile) };
  } catch (error) {
    removeProfile();
    throw error;
  }
}
