// The page side of the web device: the canvas and its scale, the pointer, wheel and keys
// turned into device events, the wait for the next event, sound through Web Audio and the
// reader's files in the browser's storage. The device (web_device.cpp, web_files.cpp)
// calls MirewoodWeb from C++; nothing here calls into the program, so input that arrives
// while the reader waits is only queued, and the wait ends.
"use strict";

const MirewoodWeb = (() => {
    const ScreenWidth = 240, ScreenHeight = 320, MaxScale = 6;
    // Event kinds, in the order of plat::device::EventKind.
    const Kind = { PointerDown: 0, PointerMove: 1, PointerUp: 2, KeyDown: 3, KeyUp: 4, Text: 5,
                   Wheel: 6, CloseRequest: 7, WakeUp: 8 };
    // Virtual keys of platform.h, by KeyboardEvent.key.
    const Keys = { Backspace: 0x08, Tab: 0x09, Enter: 0x0D, Shift: 0x10, Control: 0x11, Alt: 0x12,
                   Escape: 0x1B, " ": 0x20, PageUp: 0x21, PageDown: 0x22, End: 0x23, Home: 0x24,
                   ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, Delete: 0x2E,
                   F10: 0x79 };
    const Held = { Shift: 0x10, Control: 0x11, Alt: 0x12 };

    let canvas = null, context = null, image = null;
    let scale = 1;
    const queue = [];
    let wakeWaiter = null;
    let stylusDown = false, stylusX = 0, stylusY = 0;
    let wheelRest = 0;
    const held = new Set();

    function push(event) {
        queue.push(event);
        if (wakeWaiter !== null) wakeWaiter();
    }

    // The largest whole scale at which the screen fits the window in device pixels.
    function fittingScale() {
        const ratio = window.devicePixelRatio || 1;
        const room = Math.min(window.innerWidth * ratio / ScreenWidth, window.innerHeight * ratio / ScreenHeight);
        return Math.max(1, Math.min(MaxScale, Math.floor(room)));
    }

    // Sizes the canvas to the screen at the scale, one canvas pixel on one device pixel.
    function layout() {
        const ratio = window.devicePixelRatio || 1;
        canvas.style.width = (ScreenWidth * scale / ratio) + "px";
        canvas.style.height = (ScreenHeight * scale / ratio) + "px";
    }

    function toLogical(e) {
        const r = canvas.getBoundingClientRect();
        const x = Math.floor((e.clientX - r.left) / r.width * ScreenWidth);
        const y = Math.floor((e.clientY - r.top) / r.height * ScreenHeight);
        return { x: Math.max(0, Math.min(ScreenWidth - 1, x)), y: Math.max(0, Math.min(ScreenHeight - 1, y)),
                 inside: x >= 0 && y >= 0 && x < ScreenWidth && y < ScreenHeight };
    }

    function pointerEvent(kind, p) { return { kind, x: p.x, y: p.y, key: 0, wheelDelta: 0, text: "" }; }
    function keyEvent(kind, key) { return { kind, x: 0, y: 0, key, wheelDelta: 0, text: "" }; }

    // A stroke that can no longer end where it should (the page lost the focus) ends here,
    // and keys held then are let go, so that neither stays down.
    function releaseAll() {
        if (stylusDown) {
            stylusDown = false;
            push(pointerEvent(Kind.PointerUp, { x: stylusX, y: stylusY }));
        }
        for (const key of held) push(keyEvent(Kind.KeyUp, key));
        held.clear();
    }

    function onPointerDown(e) {
        resumeAudio();
        if (!e.isPrimary || e.button !== 0) return;
        const p = toLogical(e);
        if (!p.inside) return;
        e.preventDefault();
        canvas.focus();
        canvas.setPointerCapture(e.pointerId);
        stylusDown = true;
        stylusX = p.x;
        stylusY = p.y;
        push(pointerEvent(Kind.PointerDown, p));
    }

    function onPointerMove(e) {
        if (!e.isPrimary || !stylusDown) return;
        const p = toLogical(e);
        if (p.x === stylusX && p.y === stylusY) return;
        stylusX = p.x;
        stylusY = p.y;
        push(pointerEvent(Kind.PointerMove, p));
    }

    function onPointerUp(e) {
        if (!e.isPrimary || !stylusDown) return;
        const p = toLogical(e);
        stylusDown = false;
        stylusX = p.x;
        stylusY = p.y;
        push(pointerEvent(Kind.PointerUp, p));
    }

    // 120 a notch, positive away from the user; pixel deltas count 100 to a notch.
    function onWheel(e) {
        e.preventDefault();
        const notches = e.deltaMode === 1 ? e.deltaY / 3 : e.deltaMode === 2 ? e.deltaY * 3 : e.deltaY / 100;
        wheelRest += -notches * 120;
        const delta = Math.trunc(wheelRest);
        if (delta === 0) return;
        wheelRest -= delta;
        const p = toLogical(e);
        push({ kind: Kind.Wheel, x: p.x, y: p.y, key: 0, wheelDelta: Math.max(-32768, Math.min(32767, delta)), text: "" });
    }

    function virtualKey(e) {
        if (/^Key[A-Z]$/.test(e.code) && e.key.length === 1) return 0x41 + e.code.charCodeAt(3) - 65;
        return Keys[e.key] || 0;
    }

    // Keys as on the desktop: the key, then the text it types unless Ctrl or the left Alt is
    // held (the right Alt, AltGr, still types). Letters with Ctrl or Meta are the browser's
    // (reload, find, copy): the reader has no use for them.
    function onKeyDown(e) {
        resumeAudio();
        if (e.isComposing || inMirror(e)) return;
        if ((e.ctrlKey || e.metaKey) && /^Key[A-Z]$/.test(e.code)) return;
        const key = virtualKey(e);
        const types = [...e.key].length === 1 && !e.ctrlKey && !e.metaKey &&
                      !(e.altKey && !e.getModifierState("AltGraph"));
        if (key === 0 && !types) return;
        e.preventDefault();
        if (key !== 0) {
            if (Object.values(Held).includes(key)) held.add(key);
            push(keyEvent(Kind.KeyDown, key));
        }
        if (types) push({ kind: Kind.Text, x: 0, y: 0, key: 0, wheelDelta: 0, text: e.key });
    }

    function onKeyUp(e) {
        if (inMirror(e) || ((e.ctrlKey || e.metaKey) && /^Key[A-Z]$/.test(e.code))) return;
        const key = virtualKey(e);
        if (key === 0) return;
        e.preventDefault();
        held.delete(key);
        push(keyEvent(Kind.KeyUp, key));
    }

    function onResize() {
        const wanted = fittingScale();
        if (wanted !== scale) {
            scale = wanted;
            layout();
            push(keyEvent(Kind.WakeUp, 0));  // the device sees the new scale and repaints
        } else {
            layout();
        }
    }

    // ---- Sound ---------------------------------------------------------------------------

    let audio = null, playing = null;
    const decoded = new Map();  // name -> Promise<AudioBuffer>
    let clipSerial = 0;

    // Browsers start audio only after a gesture: the first tap or key makes the context.
    function resumeAudio() {
        if (audio === null && typeof AudioContext === "function") audio = new AudioContext();
        if (audio !== null && audio.state === "suspended") audio.resume();
    }

    function stopSound() {
        ++clipSerial;
        if (playing !== null) {
            try { playing.stop(); } catch (e) { /* already ended */ }
            playing = null;
        }
    }

    // Plays a WAVE clip once, replacing any that plays; false when there is no audio.
    function playWave(name, bytes) {
        resumeAudio();
        if (audio === null) return false;
        stopSound();
        const serial = clipSerial;
        if (!decoded.has(name)) decoded.set(name, audio.decodeAudioData(bytes.slice().buffer));
        decoded.get(name).then(buffer => {
            if (serial !== clipSerial) return;  // replaced or stopped while it was decoded
            const source = audio.createBufferSource();
            source.buffer = buffer;
            source.connect(audio.destination);
            source.onended = () => { if (playing === source) playing = null; };
            playing = source;
            source.start();
        }, () => decoded.delete(name));
        return true;
    }

    // ---- Storage ----------------------------------------------------------------------------

    const StoragePrefix = "mirewood/";
    const LockSuffix = ".lock";
    const LockLifeMs = 4000;
    const tabId = Math.random().toString(36).slice(2) + Date.now().toString(36);
    const locks = new Set();

    function storage() {
        try { return window.localStorage; } catch (e) { return null; }
    }

    // The file's bytes; null when there is none, undefined when the entry is not one of ours.
    function readFile(name) {
        const s = storage();
        const text = s !== null ? s.getItem(StoragePrefix + name) : null;
        if (text === null) return null;
        try {
            const binary = atob(text);
            const bytes = new Uint8Array(binary.length);
            for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
            return bytes;
        } catch (e) {
            return undefined;
        }
    }

    // Replaces the file's entry whole (the storage writes an entry atomically).
    const written = new Map();  // name -> the entry this tab wrote last
    function writeFile(name, bytes) {
        const s = storage();
        if (s === null) return false;
        let binary = "";
        for (let i = 0; i < bytes.length; i += 8192) binary += String.fromCharCode(...bytes.subarray(i, i + 8192));
        const text = btoa(binary);
        try {
            s.setItem(StoragePrefix + name, text);
        } catch (e) {
            return false;  // full or refused
        }
        written.set(name, text);
        return true;
    }

    // Tells whether the entry still holds what this tab wrote last (not removed or changed).
    function stillWritten(name) {
        const s = storage();
        return s !== null && written.has(name) && s.getItem(StoragePrefix + name) === written.get(name);
    }

    // A file is held by one tab at a time: the holder renews its lease while it lives, so a
    // tab that closed without letting go frees the file a few seconds later.
    function takeLock(name) {
        const s = storage();
        if (s === null) return false;
        const key = StoragePrefix + name + LockSuffix;
        const now = Date.now();
        const lease = (s.getItem(key) || "").split(" ");
        if (lease.length === 2 && lease[0] !== tabId && now - Number(lease[1]) < LockLifeMs) return false;
        try { s.setItem(key, tabId + " " + now); } catch (e) { return false; }
        locks.add(key);
        return true;
    }

    function dropLock(name) {
        const key = StoragePrefix + name + LockSuffix;
        const s = storage();
        if (s !== null && locks.has(key) && (s.getItem(key) || "").startsWith(tabId + " ")) s.removeItem(key);
        locks.delete(key);
    }

    function renewLocks() {
        const s = storage();
        if (s === null) return;
        for (const key of locks) s.setItem(key, tabId + " " + Date.now());
    }

    // ---- The page for screen readers -------------------------------------------------------

    // The page's title, paragraphs, buttons and answer boxes as real elements, visually
    // hidden beside the canvas; activating one acts as tapping the page does. A new page is
    // announced through the live region by its title, or its first paragraph.
    const MirrorKinds = ["title", "paragraph", "button", "answer"];
    const ActivateKind = 100;
    let mirrorItems = [], mirrorKey = "", announced = "";

    function mirrorBegin() { mirrorItems = []; }
    function mirrorAdd(kind, id, text) { mirrorItems.push({ kind: MirrorKinds[kind], id, text }); }

    function mirrorEnd() {
        const key = JSON.stringify(mirrorItems);
        if (key === mirrorKey) return;
        mirrorKey = key;
        const page = document.getElementById("mirror-page");
        if (page === null) return;
        const focusedId = document.activeElement?.closest?.("#mirror-page") ? document.activeElement.dataset.control : null;
        page.replaceChildren(...mirrorItems.map(item => {
            if (item.kind === "title" || item.kind === "paragraph") {
                const element = document.createElement(item.kind === "title" ? "h2" : "p");
                element.textContent = item.text;
                return element;
            }
            if (item.kind === "button") {
                const button = document.createElement("button");
                button.type = "button";
                button.textContent = item.text;
                button.dataset.control = item.id;
                button.addEventListener("click", () => push({ kind: ActivateKind, x: 0, y: 0, key: item.id, wheelDelta: 0, text: "" }));
                return button;
            }
            const label = document.createElement("label");
            label.textContent = "Your answer ";
            const input = document.createElement("input");
            input.type = "text";
            input.dataset.control = item.id;
            input.addEventListener("keydown", e => {
                if (e.key !== "Enter") return;
                e.preventDefault();
                push({ kind: ActivateKind, x: 0, y: 0, key: item.id, wheelDelta: 0, text: input.value });
            });
            label.append(input);
            return label;
        }));
        const again = focusedId !== null ? page.querySelector(`[data-control="${focusedId}"]`) : null;
        if (again !== null) again.focus();
        const first = mirrorItems.find(item => item.kind === "title") || mirrorItems.find(item => item.kind === "paragraph");
        const news = first ? first.text : "";
        if (news !== announced) {
            announced = news;
            const live = document.getElementById("mirror-news");
            if (live !== null) live.textContent = news;
        }
    }

    // Keys typed in the mirror belong to it, not to the canvas.
    function inMirror(e) { return e.target instanceof Element && e.target.closest("#mirror") !== null; }

    // ---- Start and the wait ---------------------------------------------------------------

    function start(element) {
        canvas = element;
        context = canvas.getContext("2d", { alpha: false });
        scale = fittingScale();
        layout();
        canvas.addEventListener("pointerdown", onPointerDown);
        canvas.addEventListener("pointermove", onPointerMove);
        canvas.addEventListener("pointerup", onPointerUp);
        canvas.addEventListener("pointercancel", onPointerUp);
        canvas.addEventListener("wheel", onWheel, { passive: false });
        canvas.addEventListener("contextmenu", e => e.preventDefault());
        window.addEventListener("keydown", onKeyDown);
        window.addEventListener("keyup", onKeyUp);
        window.addEventListener("blur", releaseAll);
        window.addEventListener("resize", onResize);
        // Leaving the page ends the reader as closing its window does, so that it saves its
        // place: the program runs to its end in the microtasks right after this handler. A
        // page that comes back from the browser's cache starts again from what was saved.
        window.addEventListener("pagehide", () => push(keyEvent(Kind.CloseRequest, 0)));
        window.addEventListener("pagehide", () => { for (const key of [...locks]) storage()?.removeItem(key); });
        window.addEventListener("pageshow", e => { if (e.persisted) location.reload(); });
        setInterval(renewLocks, LockLifeMs / 4);
        canvas.focus();
    }

    // Shows the framebuffer (XRGB8888 words) on the canvas, one pixel for one pixel.
    function present(pixels, width, height) {
        if (canvas.width !== width || canvas.height !== height || image === null) {
            canvas.width = width;
            canvas.height = height;
            image = context.createImageData(width, height);
        }
        const out = new Uint32Array(image.data.buffer);
        for (let i = 0; i < out.length; ++i) {
            const p = pixels[i];
            out[i] = 0xFF000000 | (p & 0xFF) << 16 | (p & 0xFF00) | (p >>> 16 & 0xFF);
        }
        context.putImageData(image, 0, 0);
    }

    // Resolves when an event is queued or timeoutMs (negative: never) has passed.
    function waitForEvent(timeoutMs) {
        if (queue.length > 0) return Promise.resolve(true);
        return new Promise(resolve => {
            let timer = null;
            wakeWaiter = () => {
                wakeWaiter = null;
                if (timer !== null) clearTimeout(timer);
                resolve(true);
            };
            if (timeoutMs >= 0) timer = setTimeout(() => { wakeWaiter = null; resolve(false); }, timeoutMs);
        });
    }

    function wake() { push(keyEvent(Kind.WakeUp, 0)); }

    // The reader has ended (its menu's exit, or the book is open in another tab).
    function ended(code) {
        const status = document.getElementById("status");
        if (status !== null)
            status.textContent = code === 0 ? "The reader has closed. Reload the page to read on."
                                            : "The book is open in another tab. Close it, then reload this page.";
    }

    return { Kind, start, present, waitForEvent, wake, ended, queue, mirrorBegin, mirrorAdd, mirrorEnd, scale: () => scale, playWave, stopSound,
             readFile, writeFile, stillWritten, takeLock, dropLock, tick: () => Math.floor(performance.now()) >>> 0 };
})();
