// The web reader in a real browser: Debian's Chromium, driven by playwright-core, reads the
// built site (build-web/site): the opening, the story's first page, a choice by the keys and
// one through the page mirrored for screen readers, taps to the chest's letter-lock, its word
// typed on the keys, a restart point, the word typed in the mirror's answer box, a second
// tab, a reload, a dense display.
// Each canvas is compared pixel for pixel with the headless reader's screenshot of the same
// steps at the same scale. Run with ./dev web-test (it builds what it needs), or with
//   node tests/web/web_test.mjs        (after ./dev web --build-only and npm ci in tests/web)
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = path.join(root, process.env.MIREWOOD_WEB_SITE || "build-web/site");
const hostBuild = path.join(root, process.env.MIREWOOD_BUILD_DIR || "build");
const headlessReader = path.join(hostBuild, "tools/headless_reader/headless_reader");
const Origin = "http://mirewood.test";
const OpeningMs = 6000;  // the opening sequence is over by then

let failures = 0;
function check(ok, what) {
    console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
    if (!ok) ++failures;
}

// Runs the headless reader on scripts, one run each, all with the same data folder, and
// returns the screenshots they took at that scale (each step `screenshot NAME`), by name, as base64 PNG.
function headlessShots(scale, ...scripts) {
    const dir = mkdtempSync(path.join(tmpdir(), "mirewood-web-"));
    const names = [];
    for (const steps of scripts) {
        const script = steps.replace(/^screenshot (\w+)$/gm, (_, name) => {
            names.push(name);
            return `screenshot "${path.join(dir, name + ".png")}"`;
        });
        execFileSync(headlessReader, ["--script", "-", "--scale", String(scale), "--data", path.join(dir, "data")],
                     { input: script, stdio: ["pipe", "inherit", "inherit"] });
    }
    return Object.fromEntries(names.map(n => [n, readFileSync(path.join(dir, n + ".png")).toString("base64")]));
}

// Taps the middle of a logical pixel of the screen.
async function tap(page, x, y) {
    const r = await page.locator("#screen").boundingBox();
    await page.mouse.click(r.x + (x + 0.5) * r.width / 240, r.y + (y + 0.5) * r.height / 320);
}

async function expectScreen(page, png, what) {
    const result = await compareCanvas(page, png);
    check(result.differing === 0, `${what}: the canvas is the headless screen pixel for pixel ${JSON.stringify(result)}`);
}

// Compares the canvas with a PNG (base64) in the page: the count of differing pixels and
// the first of them, or a size mismatch.
async function compareCanvas(page, pngBase64) {
    return page.evaluate(async png => {
        const canvas = document.getElementById("screen");
        const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        const bytes = Uint8Array.from(atob(png), c => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
                                               { colorSpaceConversion: "none", premultiplyAlpha: "none" });
        if (bitmap.width !== canvas.width || bitmap.height !== canvas.height)
            return { size: `${canvas.width}x${canvas.height} shown, ${bitmap.width}x${bitmap.height} expected` };
        const off = new OffscreenCanvas(bitmap.width, bitmap.height);
        const ctx = off.getContext("2d");
        ctx.drawImage(bitmap, 0, 0);
        const expected = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
        let differing = 0, first = null;
        for (let i = 0; i < expected.length; i += 4) {
            if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2]) {
                if (first === null) first = { x: (i / 4) % bitmap.width, y: Math.floor(i / 4 / bitmap.width) };
                ++differing;
            }
        }
        return { differing, first };
    }, pngBase64);
}

// The page as mirrored for screen readers: its headings, the count of its paragraphs, its
// buttons' captions, the count of its answer boxes and the live region's news.
function mirrored(page) {
    return page.evaluate(() => ({
        headings: [...document.querySelectorAll("#mirror-page h2")].map(e => e.textContent),
        paragraphs: document.querySelectorAll("#mirror-page p").length,
        buttons: [...document.querySelectorAll("#mirror-page button")].map(e => e.textContent),
        inputs: document.querySelectorAll("#mirror-page input").length,
        news: document.getElementById("mirror-news").textContent,
    }));
}

// Serves the built site to the browser without a server process.
function serveSite(route) {
    const name = new URL(route.request().url()).pathname.replace(/^\/$/, "/index.html");
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !existsSync(file)) return route.fulfill({ status: 404 });
    const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
    return route.fulfill({ body: readFileSync(file), contentType: types[path.extname(file)] || "application/octet-stream" });
}

async function main() {
    for (const [file, what] of [[path.join(site, "index.html"), "the site (./dev web --build-only)"],
                                [headlessReader, "the headless reader (./dev build)"]])
        if (!existsSync(file)) throw new Error(`${file} is missing: build ${what} first`);

    // The down arrow of the command bar, the end of the page and its first choice (Tab puts
    // the focus ring on it, Enter takes it: "Kneel and listen"); the first button there
    // ("Swear to carry it"), taps on "Climb up to the hut" and "Try the chest" at the ends of
    // their pages, the lock's word on the keys; the R of the command bar, its second restart
    // point (saved at the vow) and the way to the chest again, the short word this time.
    // Then a new run with the same data folder, as a reload of the page.
    const DownArrow = [208, 306], RestartButton = [75, 306], ClimbToHut = [70, 256], TryChest = [169, 237];
    const toChest = `key End\ntap ${ClimbToHut.join(" ")}\nkey End\ntap ${TryChest.join(" ")}\n`;
    const shots = headlessShots(2,
        `wait ${OpeningMs}\nscreenshot opening\ntap ${DownArrow.join(" ")}\nkey End\nscreenshot story\n` +
            "key Tab\nkey Return\nscreenshot choice\nkey End\ntap-control 5000\nscreenshot vow\n" +
            `${toChest}screenshot chest\ntype "Tamsin"\nkey Return\nscreenshot opened\n` +
            `tap ${RestartButton.join(" ")}\nscreenshot restart\ntap-control 5001\nscreenshot back\n` +
            `${toChest}type "TAM"\nkey Return\nscreenshot openedAgain\n`,
        "screenshot resumed\n");

    const browser = await chromium.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"],
    });
    try {
        // Room for the screen at twice its size and no more, one device pixel a CSS pixel.
        const context = await browser.newContext({ viewport: { width: 600, height: 700 }, deviceScaleFactor: 1 });
        await context.route(`${Origin}/**`, serveSite);
        // Every clip the page starts playing is counted (Web Audio plays nothing audible here).
        await context.addInitScript(() => {
            window.clipsStarted = 0;
            const start = AudioBufferSourceNode.prototype.start;
            AudioBufferSourceNode.prototype.start = function (...args) { ++window.clipsStarted; return start.apply(this, args); };
        });
        const page = await context.newPage();
        const errors = [];
        page.on("pageerror", e => errors.push(String(e)));
        page.on("console", m => { if (m.type() === "error") errors.push(m.text()); });
        await page.goto(`${Origin}/`);
        await page.waitForFunction(() => document.getElementById("screen").width === 480, null, { timeout: 20000 });
        check(true, "the canvas shows the screen at scale 2 (480 x 640)");
        await page.waitForTimeout(OpeningMs);
        await expectScreen(page, shots.opening, "after the opening");
        // Waiting for the reader, the page does nothing: no busy wait, no polling.
        const cdp = await context.newCDPSession(page);
        await cdp.send("Performance.enable");
        const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find(m => m.name === "TaskDuration").value;
        const before = await busy();
        await page.waitForTimeout(3000);
        const idle = await busy() - before;
        check(idle < 0.15, `an idle page keeps the CPU free (${(idle * 1000).toFixed(1)} ms busy in 3 s)`);
        await tap(page, ...DownArrow);
        await page.keyboard.press("End");
        await page.waitForTimeout(300);
        await expectScreen(page, shots.story, "the story's first page, at its end");
        await page.keyboard.press("Tab");
        await page.keyboard.press("Enter");
        await page.waitForTimeout(300);
        await expectScreen(page, shots.choice, "the first choice taken");
        check(shots.choice !== shots.story, "the choice led to another screen");
        check(await page.evaluate(() => window.clipsStarted) > 0, "the story's sounds play through Web Audio");
        // The page mirrored for screen readers: its title as a heading (announced), its text
        // as paragraphs, its choices as buttons; a button acts as the choice's tap does.
        const mirror = await mirrored(page);
        check(mirror.headings.length === 1 && mirror.news === mirror.headings[0] && mirror.paragraphs > 0 &&
              mirror.buttons.length > 0 && mirror.buttons.every(b => b.length > 0),
              `the story page is mirrored as a heading, paragraphs and buttons ${JSON.stringify(mirror)}`);
        await page.keyboard.press("End");
        await page.evaluate(() => document.querySelector("#mirror-page button").click());
        await page.waitForTimeout(300);
        await expectScreen(page, shots.vow, "the mirror's first button takes the page's first choice");

        // The letter-lock: reached by taps, its word typed on the keys into the canvas's box.
        const tapsToChest = async () => {
            for (const at of [ClimbToHut, TryChest]) {
                await page.keyboard.press("End");
                await tap(page, ...at);
                await page.waitForTimeout(300);
            }
        };
        await tapsToChest();
        await expectScreen(page, shots.chest, "the chest's lock reached by taps");
        const lock = await mirrored(page);
        check(lock.headings[0] === "The Locked Chest" && lock.inputs === 1,
              `the lock's page is mirrored with its answer box ${JSON.stringify(lock)}`);
        await page.keyboard.type("Tamsin");
        await page.keyboard.press("Enter");
        await page.waitForTimeout(300);
        await expectScreen(page, shots.opened, "the lock's word typed on the keys opens the chest");
        const opened = await mirrored(page);
        check(opened.headings[0] === "The Chest Opens" && opened.news === "The Chest Opens" &&
              opened.buttons.includes("Pocket the purse") && opened.inputs === 0,
              `the opened chest's page is mirrored and announced ${JSON.stringify(opened)}`);

        // The restart page offers the point saved at the vow; it puts the chest back shut.
        await tap(page, ...RestartButton);
        await page.waitForTimeout(300);
        await expectScreen(page, shots.restart, "the restart page");
        const points = await mirrored(page);
        check(points.buttons.includes("The Vow"), `the restart page offers the vow ${JSON.stringify(points)}`);
        await page.evaluate(() => [...document.querySelectorAll("#mirror-page button")]
                                      .find(b => b.textContent === "The Vow").click());
        await page.waitForTimeout(300);
        await expectScreen(page, shots.back, "the restart point taken from the mirror");

        // The same lock, its word typed in the mirror's answer box: Enter there confirms it.
        await tapsToChest();
        await page.fill("#mirror-page input", "TAM");
        await page.press("#mirror-page input", "Enter");
        await page.waitForTimeout(300);
        await expectScreen(page, shots.openedAgain, "the word typed in the mirror's answer box opens the chest");
        check((await mirrored(page)).headings[0] === "The Chest Opens", "the mirror shows the opened chest");
        // A second tab of the book is refused as a second reader is: it says so in a box,
        // and once that is answered the page says why nothing is shown.
        const second = await context.newPage();
        await second.goto(`${Origin}/`);
        await second.waitForFunction(() => document.getElementById("screen").width === 480, null, { timeout: 20000 });
        await second.waitForTimeout(500);
        await second.keyboard.press("Enter");
        await second.waitForFunction(() => document.getElementById("status").textContent.includes("another tab"), null,
                                     { timeout: 5000 }).then(() => check(true, "a second tab is refused"),
                                                             () => check(false, "a second tab is refused"));
        await second.close();
        await page.reload();
        await page.waitForFunction(() => document.getElementById("screen").width === 480, null, { timeout: 20000 });
        await page.waitForTimeout(1000);
        await expectScreen(page, shots.resumed, "a reload resumes the place");

        check(errors.length === 0, `no errors in the page ${JSON.stringify(errors)}`);
        await context.close();

        // Two device pixels to a CSS pixel: the scale counts device pixels, and the canvas
        // is laid out at its size in CSS pixels so that the browser does not resample it.
        const dense = await browser.newContext({ viewport: { width: 400, height: 560 }, deviceScaleFactor: 2 });
        await dense.route(`${Origin}/**`, serveSite);
        const densePage = await dense.newPage();
        await densePage.goto(`${Origin}/`);
        await densePage.waitForFunction(() => document.getElementById("screen").width === 720, null, { timeout: 20000 });
        const box = await densePage.locator("#screen").boundingBox();
        check(box.width === 360 && box.height === 480, `at scale 3 on a 2x display the canvas takes 360 x 480 CSS pixels ${JSON.stringify(box)}`);
        await densePage.waitForTimeout(OpeningMs);
        await expectScreen(densePage, headlessShots(3, `wait ${OpeningMs}\nscreenshot opening\n`).opening,
                           "at scale 3, after the opening");
    } finally {
        await browser.close();
    }
    if (failures > 0) {
        console.log(`${failures} check(s) failed`);
        process.exit(1);
    }
    console.log("all checks passed");
}

main().catch(e => {
    console.error(e);
    process.exit(1);
});
