// SPDX-License-Identifier: MIT
// How soon the page converts: in headless chromium, the page opened from disk 20 times, Kodera
// pressed as soon as its script is ready; the time from the start of loading to the end of that
// first conversion: node web/tests/bench_page.mjs [build-web/base50.html]
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { launchChromium } from "./chromium.mjs";

const page = resolve(process.argv[2] ?? new URL("../../build-web/base50.html", import.meta.url).pathname);
const chromium = await launchChromium();
const browser = chromium.browser;
const times = [];
for (let run = 0; run < 20; run++) {
  const tab = await browser.newPage();
  await tab.evaluateOnNewDocument(() => {
    new MutationObserver((_, observer) => {
      if (!document.documentElement.hasAttribute("data-ready")) return;
      observer.disconnect();
      document.getElementById("Button1").click();
      window.firstConversion = performance.now();
    }).observe(document, { attributes: true, subtree: true });
  });
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForFunction(() => window.firstConversion !== undefined);
  times.push(await tab.evaluate(() => window.firstConversion));
  await tab.close();
}
await chromium.close();
times.sort((a, b) => a - b);
console.log(`first conversion after the start of loading: median ${times[10].toFixed(1)} ms, ` +
  `fastest ${times[0].toFixed(1)} ms, slowest ${times[19].toFixed(1)} ms (20 loads)`);
