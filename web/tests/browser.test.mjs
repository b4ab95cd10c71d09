// SPDX-License-Identifier: MIT
// The page in Debian's chromium, headless, driven by puppeteer-core: opened from disk and served
// over loopback, it must behave as the desktop window does, fit a phone, keep its colours
// readable, and send no request. BASE50_PAGE (build-web/base50.html) says which page;
// BASE50_SCREENSHOTS (build-web/screenshots) where its pictures go.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { launchChromium } from "./chromium.mjs";

const root = new URL("../../", import.meta.url).pathname;
const pagePath = resolve(process.env.BASE50_PAGE ?? `${root}build-web/base50.html`);
const packageModule = resolve(pagePath, "../npm/package/base50.js");
const screenshots = resolve(process.env.BASE50_SCREENSHOTS ?? `${root}build-web/screenshots`);
// The window's stored layout, as the build printed it beside the page.
const layout = JSON.parse(readFileSync(resolve(pagePath, "../unit1_layout.json"), "utf8"));
const stored = Object.fromEntries(layout.controls.map((control) => [control.name, control]));
const rgb = ([red, green, blue]) => `rgb(${red}, ${green}, ${blue})`;

const nines = "9".repeat(310);
const overflowingCode = "Z" + "0".repeat(181);

let browser;
let chromium;
let server;
const served = []; // every path the loopback server was asked for

// A server of three files: the page, the package's module, and a page that imports it.
function startServer() {
  const files = {
    "/base50.html": ["text/html; charset=utf-8", () => readFileSync(pagePath)],
    "/base50.js": ["text/javascript; charset=utf-8", () => readFileSync(packageModule)],
    "/package.html": ["text/html; charset=utf-8", () =>
      '<!DOCTYPE html><meta charset="utf-8"><title>package</title><script type="module">' +
      'import { encode, decodeCodeText } from "/base50.js";' +
      'document.title = encode("123456789") + " " + decodeCodeText("000000HZ");</script>'],
  };
  server = createServer((request, response) => {
    served.push(request.url);
    const file = files[request.url];
    response.writeHead(file ? 200 : 404, { "content-type": file ? file[0] : "text/plain" });
    response.end(file ? file[1]() : "");
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", done));
}

before(async () => {
  chromium = await launchChromium();
  browser = chromium.browser;
  await startServer();
  mkdirSync(screenshots, { recursive: true });
});

after(async () => {
  await chromium?.close();
  server?.close();
});

// A new tab on the page, ready once its module has started; what it asks of the network, its
// policy violations and its errors are kept for the checks.
async function openPage(url, { viewport = { width: 800, height: 600 }, scheme = "light" } = {}) {
  const page = await browser.newPage();
  const seen = { requests: [], errors: [] };
  page.on("request", (request) => seen.requests.push(request.url()));
  page.on("pageerror", (error) => seen.errors.push(error.message));
  page.on("console", (message) => message.type() === "error" && seen.errors.push(message.text()));
  await page.evaluateOnNewDocument(() => {
    window.violations = [];
    document.addEventListener("securitypolicyviolation", (event) => window.violations.push(event.violatedDirective));
  });
  await page.setViewport(viewport);
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
  await page.goto(url);
  await page.waitForSelector("html[data-ready]");
  return { page, seen };
}

const value = (page, id) => page.$eval(`#${id}`, (edit) => edit.value);

// The field's text after a click on the button.
async function afterClick(page, button, id) {
  await page.click(`#${button}`);
  return value(page, id);
}
const focused = (page) => page.evaluate(() => document.activeElement.id);

async function setField(page, id, text) {
  await page.focus(`#${id}`);
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyA");
  await page.keyboard.up("Control");
  await page.keyboard.press("Backspace");
  if (text !== "") await paste(page, text);
}

// A real paste with Ctrl+V, from the clipboard the page's own copy command filled. The copy
// sets the text itself (a textarea's value would turn a lone CR into LF).
async function paste(page, text) {
  const id = await focused(page);
  await page.evaluate((clip) => {
    const fill = (event) => {
      event.clipboardData.setData("text/plain", clip);
      event.preventDefault();
    };
    document.addEventListener("copy", fill, { once: true });
    document.execCommand("copy");
  }, text);
  await page.focus(`#${id}`);
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyV");
  await page.keyboard.up("Control");
}

async function clearAndType(page, id, keys) {
  await setField(page, id, "");
  await page.keyboard.type(keys);
}

const dialog = (page) =>
  page.$eval("#ErrorBox", (box) => ({
    open: box.open,
    role: box.getAttribute("role"),
    text: document.getElementById("ErrorText").textContent,
    focusInside: box.contains(document.activeElement),
  }));

// WCAG's contrast of every text's colour against the first opaque background behind it.
function contrasts(page) {
  return page.evaluate(() => {
    const rgb = (colour) => colour.match(/[\d.]+/g).map(Number);
    const luminance = (colour) => {
      const [r, g, b] = rgb(colour).slice(0, 3).map((c) => {
        const s = c / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const background = (element) => {
      for (let at = element; at; at = at.parentElement) {
        const colour = getComputedStyle(at).backgroundColor;
        if ((rgb(colour)[3] ?? 1) > 0) return colour;
      }
      return "rgb(255, 255, 255)";
    };
    const texts = [...document.querySelectorAll("h1, h2, label, input, button, #ErrorText")];
    return texts.map((element) => {
      const style = getComputedStyle(element);
      const [light, dark] = [luminance(style.color), luminance(background(element))].sort((a, b) => b - a);
      const size = parseFloat(style.fontSize);
      const large = size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700);
      return { id: element.id || element.tagName, ratio: (light + 0.05) / (dark + 0.05), large };
    });
  });
}

const targets = {
  "opened from disk": () => pathToFileURL(pagePath).href,
  "served over loopback": () => `http://127.0.0.1:${server.address().port}/base50.html`,
};

for (const [where, pageUrl] of Object.entries(targets)) {
  describe(`the page ${where}`, () => {
    test("opens as the window does: its texts, captions tied to fields, the focus on Kodera", async () => {
      const { page, seen } = await openPage(pageUrl());
      assert.equal(await value(page, "Edit1"), stored.Edit1.text);
      assert.equal(await value(page, "Edit2"), stored.Edit2.text);
      assert.equal(await focused(page), "Button1");
      const texts = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        caption: document.querySelector("h1").textContent,
        labels: [Edit1, Edit2].map((edit) => edit.labels[0].textContent),
        buttons: [...document.querySelectorAll(".client button")].map((button) => button.textContent),
        form: getComputedStyle(document.querySelector(".client")).backgroundColor,
        captions: getComputedStyle(document.querySelector("label")).color,
      }));
      assert.deepEqual(texts, {
        lang: "sv",
        caption: layout.caption,
        labels: [stored.Label1.text, stored.Label2.text],
        buttons: [stored.Button1.text, stored.Button2.text, stored.Button3.text],
        form: rgb(layout.color),
        captions: rgb(stored.Label1.font.color),
      });
      assert.equal(texts.labels[0], "Siffror här"); // the stored Windows-1252 byte 0xE4 as "ä"
      const tree = await page.accessibility.snapshot();
      const names = (node) => [[node.role, node.name], ...(node.children ?? []).flatMap(names)];
      const textboxes = names(tree).filter(([role]) => role === "textbox").map(([, name]) => name);
      assert.deepEqual(textboxes, ["Siffror här", "50 kod här"]);
      assert.deepEqual(seen.errors, []);
      await page.close();
    });

    test("each button: encode, decode and clear", async () => {
      const { page } = await openPage(pageUrl());
      assert.equal(await afterClick(page, "Button1", "Edit2"), "000000HZ");
      assert.equal(await afterClick(page, "Button2", "Edit1"), "885");
      await page.click("#Button3");
      assert.deepEqual([await value(page, "Edit1"), await value(page, "Edit2")], ["", ""]);
      assert.equal(await afterClick(page, "Button1", "Edit2"), "00000000");
      await page.click("#Button3");
      assert.equal(await afterClick(page, "Button2", "Edit1"), "0");
      await page.close();
    });

    test("typing passes the keystroke rules; 123456789 converts to 000J@WZœ and back", async () => {
      const { page } = await openPage(pageUrl());
      await clearAndType(page, "Edit1", "12a-3. 4\n");
      assert.equal(await value(page, "Edit1"), "1234");
      await clearAndType(page, "Edit2", "hz!H7ä");
      assert.equal(await value(page, "Edit2"), "HZ7");
      await page.keyboard.press("Backspace");
      assert.equal(await value(page, "Edit2"), "HZ");
      await clearAndType(page, "Edit1", "123456789");
      assert.equal(await afterClick(page, "Button1", "Edit2"), "000J@WZœ");
      await setField(page, "Edit1", "");
      assert.equal(await afterClick(page, "Button2", "Edit1"), "123456789");
      await page.close();
    });

    test("a paste keeps its first line, unfiltered", async () => {
      const { page } = await openPage(pageUrl());
      for (const lineBreak of ["\n", "\r", "\r\n"]) {
        await setField(page, "Edit1", `12a${lineBreak}34`);
        assert.equal(await value(page, "Edit1"), "12a", JSON.stringify(lineBreak));
      }
      assert.equal(await afterClick(page, "Button1", "Edit2"), "00000000");
      for (const [code, number] of [["000000hz", "-1"], ["«", "46"]]) {
        await setField(page, "Edit2", code);
        assert.equal(await afterClick(page, "Button2", "Edit1"), number);
      }
      await page.close();
    });

    test("Tab goes Kodera, Avkoda, the two fields, Clear Txt; Enter presses the focused button", async () => {
      const { page } = await openPage(pageUrl());
      const order = [await focused(page)];
      for (let step = 0; step < 4; step++) {
        await page.keyboard.press("Tab");
        order.push(await focused(page));
      }
      const tabOrder = layout.controls.filter((control) => control.tabOrder >= 0).sort((a, b) => a.tabOrder - b.tabOrder);
      assert.deepEqual(order, tabOrder.map((control) => control.name));
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
      assert.equal(await focused(page), "Edit2");
      await page.keyboard.press("Enter"); // in a field Enter types nothing and presses nothing
      assert.deepEqual([await value(page, "Edit1"), await value(page, "Edit2")], ["885", "000000HZ"]);
      await clearAndType(page, "Edit1", "49");
      await page.focus("#Button1");
      await page.keyboard.press("Enter");
      assert.equal(await value(page, "Edit2"), "0000000}");
      await page.focus("#Button3");
      await page.keyboard.press("Enter");
      assert.equal(await value(page, "Edit2"), "");
      await page.close();
    });

    test("an overflow shows the error box, both fields kept; Enter and Escape close it", async () => {
      const { page } = await openPage(pageUrl());
      await setField(page, "Edit1", nines);
      await page.focus("#Button1");
      await page.keyboard.press("Enter");
      assert.deepEqual(await dialog(page), {
        open: true, role: "alertdialog", text: "Floating point overflow.", focusInside: true,
      });
      assert.deepEqual([await value(page, "Edit1"), await value(page, "Edit2")], [nines, "000000HZ"]);
      const selected = await page.evaluate(() => {
        getSelection().selectAllChildren(document.getElementById("ErrorText"));
        return getSelection().toString();
      });
      assert.equal(selected, "Floating point overflow.");
      await page.keyboard.press("Enter");
      assert.equal((await dialog(page)).open, false);
      assert.equal(await focused(page), "Button1");

      await setField(page, "Edit2", overflowingCode);
      await page.click("#Button2");
      assert.equal((await dialog(page)).text, "Floating point overflow.");
      await page.keyboard.press("Escape");
      assert.equal((await dialog(page)).open, false);
      assert.equal(await focused(page), "Button2");
      assert.deepEqual([await value(page, "Edit1"), await value(page, "Edit2")], [nines, overflowingCode]);
      await page.close();
    });

    test("no request leaves the page, and its policy stops any that is tried", async () => {
      const { page, seen } = await openPage(pageUrl());
      await page.click("#Button1");
      await page.click("#Button2");
      assert.deepEqual(await page.evaluate(() => window.violations), []);
      const servedBefore = served.length;
      const probe = `http://127.0.0.1:${server.address().port}/probe`;
      const outcome = await page.evaluate((url) => fetch(url).then(() => "sent", () => "blocked"), probe);
      assert.equal(outcome, "blocked");
      await page.waitForFunction(() => window.violations.length > 0); // reported in a task of its own
      assert.deepEqual(await page.evaluate(() => window.violations), ["connect-src"]);
      assert.equal(served.length, servedBefore);
      assert.deepEqual(seen.requests.filter((url) => url !== probe), [pageUrl()]);
      await page.close();
    });
  });
}

describe("the page's layout and colours", () => {
  test("on a phone 375 pixels wide: no sideways scroll, every control at least 44 pixels", async () => {
    const viewport = { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
    const { page } = await openPage(targets["opened from disk"](), { viewport });
    const layout = await page.evaluate(() => ({
      scrollWidth: document.documentElement.scrollWidth,
      boxes: [...document.querySelectorAll(".client button, .client input")].map((control) => {
        const box = control.getBoundingClientRect();
        return { id: control.id, left: box.left, right: box.right, width: box.width, height: box.height };
      }),
    }));
    assert.ok(layout.scrollWidth <= 375, `scrolls sideways: ${layout.scrollWidth}`);
    for (const box of layout.boxes) {
      assert.ok(box.width >= 44 && box.height >= 44, `${box.id} is too small to touch: ${box.width} x ${box.height}`);
      assert.ok(box.left >= 0 && box.right <= 375, `${box.id} is off the screen`);
    }
    await page.screenshot({ path: join(screenshots, "web-phone.png") });
    await page.close();
  });

  test("at 200 % and 400 % zoom every control is on the screen, with no sideways scroll", async () => {
    for (const width of [640, 320]) {
      const { page } = await openPage(targets["opened from disk"](), { viewport: { width, height: 400, deviceScaleFactor: 1280 / width } });
      const layout = await page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth,
        rights: [...document.querySelectorAll("label, .client button, .client input")].map((c) => c.getBoundingClientRect().right),
      }));
      assert.ok(layout.scrollWidth <= width, `at ${width} pixels it scrolls sideways: ${layout.scrollWidth}`);
      assert.ok(Math.max(...layout.rights) <= width);
      await page.close();
    }
  });

  for (const scheme of ["light", "dark"]) {
    test(`the ${scheme} scheme's texts, the error box's too, have a contrast of 4.5:1 (3:1 for large ones)`, async () => {
      const { page } = await openPage(targets["opened from disk"](), { scheme });
      await setField(page, "Edit1", nines);
      await page.click("#Button1");
      for (const { id, ratio, large } of await contrasts(page))
        assert.ok(ratio >= (large ? 3 : 4.5), `${scheme}: ${id} has a contrast of ${ratio.toFixed(2)}:1`);
      if (scheme === "dark") {
        const dark = await page.$eval(".client", (client) => getComputedStyle(client).backgroundColor);
        assert.notEqual(dark, rgb(layout.color));
        for (const { id, ratio } of await contrasts(page)) assert.ok(ratio >= 4.5, `dark: ${id} ${ratio.toFixed(2)}:1`);
      }
      await page.close();
    });
  }

  test("a screenshot at the desktop's size", async () => {
    const { page } = await openPage(targets["opened from disk"](), { viewport: { width: 640, height: 400 } });
    await page.screenshot({ path: join(screenshots, "web.png") });
    await page.close();
  });
});

test("the npm package's module works in the browser", async () => {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/package.html`);
  await page.waitForFunction(() => document.title !== "package");
  assert.equal(await page.title(), "000J@WZœ 885");
  await page.close();
});
