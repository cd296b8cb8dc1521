// The page around the game (runs before the game's own script): the loading bar, the checks that it can
// run here at all, one tab at a time, the stored progress in the browser's storage, and the test hook. Every text here is the page's own, shown before the game has started or when it cannot.
(function () {
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const message = document.getElementById("message");

  function stop(text) {
    message.textContent = text;
    document.getElementById("bar").style.display = "none";
    cover.classList.remove("hidden");
    window.dashState = "stopped";
  }

  window.dashState = "loading";
  if (!document.createElement("canvas").getContext("webgl2")) {
    stop("This browser cannot show the game: it needs WebGL 2, which is missing or turned off here. " +
         "Try an up-to-date Chrome, Firefox or Safari, or turn on hardware acceleration.");
    throw new Error("no WebGL 2");
  }

  // Progress lives in /data, kept in IndexedDB: read back before the game starts, written back after each
  // frame that wrote to it (a frame ends every step of writes the game makes).
  let flushing = false, dirty = false;
  function flush() {
    if (flushing) { dirty = true; return; }
    flushing = true;
    dirty = false;
    FS.syncfs(false, function (error) {
      flushing = false;
      if (error) console.error("dash-arena: the stored progress could not be saved: " + error);
      if (dirty) flush();
    });
  }
  function written(path) {
    if (!path.startsWith("/data/") || dirty) return;
    dirty = true;
    setTimeout(flush, 0);
  }

  Module.canvas = document.getElementById("canvas");
  Module.setStatus = function (text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // One tab plays at a time: a second one on the same page is told so instead of writing too.
    addRunDependency("one-tab");
    const hold = function (lock) {
      if (!lock) {
        stop("Dash Arena is already open in another tab or window. Close it there, then reload this page.");
        return;
      }
      removeRunDependency("one-tab");
      return new Promise(function () {}); // held while the page lives
    };
    if (navigator.locks) navigator.locks.request("dash-arena-progress", { ifAvailable: true }, hold);
    else removeRunDependency("one-tab");

    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("stored-progress");
    FS.syncfs(true, function (error) {
      if (error) console.error("dash-arena: the stored progress could not be read: " + error);
      // Every change to a file goes through these three.
      const write = FS.write, rename = FS.rename, unlink = FS.unlink;
      FS.write = function (stream) { written(stream.path || ""); return write.apply(this, arguments); };
      FS.rename = function (from, to) { written(to); return rename.apply(this, arguments); };
      FS.unlink = function (path) { written(path); return unlink.apply(this, arguments); };
      removeRunDependency("stored-progress");
    });
  });
  Module.gameStarted = function () {
    cover.classList.add("hidden");
    Module.canvas.focus();
    window.dashState = "running";
  };
  Module.gameFailed = function (text) { stop("The game could not start: " + text); };
  Module.onAbort = function (what) { stop("The game stopped: " + what); };

  // Typing: while the game edits a field, a hidden field of the page's own has the focus, so that a phone
  // shows its on-screen keyboard; what is typed there goes to the game as typed text, and Enter, Escape and
  // Backspace as those keys. Its keys never reach SDL's own handlers, which would type everything twice.
  const typing = document.getElementById("typing");
  const typeText = (text) => { if (text) Module.ccall("dash_typed_text", null, ["string"], [text]); };
  const typeKey = (name) => Module.ccall("dash_typed_key", null, ["string"], [name]);
  for (const kind of ["keydown", "keypress", "keyup"]) {
    typing.addEventListener(kind, function (event) {
      event.stopPropagation();
      if (kind !== "keydown" || event.isComposing) return;
      if (event.key === "Enter" || event.key === "Escape" || event.key === "Backspace") {
        event.preventDefault();
        typeKey(event.key);
      }
    });
  }
  typing.addEventListener("input", function (event) {
    // An input method's word is handed over whole when it ends.
    if (event.isComposing || event.inputType === "insertCompositionText") return;
    if (event.inputType === "deleteContentBackward") typeKey("Backspace");
    else typeText(event.data ?? typing.value);
    typing.value = "";
  });
  typing.addEventListener("compositionend", function (event) {
    typeText(event.data);
    typing.value = "";
  });
  Module.startTextEntry = function (x, y, width, height) {
    Object.assign(typing.style, { left: x + "px", top: y + "px", width: width + "px", height: height + "px" });
    typing.value = "";
    typing.focus({ preventScroll: true });
  };
  Module.stopTextEntry = function () {
    if (document.activeElement === typing) Module.canvas.focus();
  };

  // The test hook: the driver's read requests (scene, object, get, store_get), answered by the game.
  window.dashHook = function (request) {
    return JSON.parse(Module.ccall("dash_hook", "string", ["string"], [JSON.stringify(request)]));
  };
})();
