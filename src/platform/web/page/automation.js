// The page's automation, in the headless vocabulary: Module.equipoise.state() answers the
// `state` JSON; Module.equipoise.run(lines) runs script lines (a string or an array of them) at
// once and answers {ok, error, states}.
Module["equipoise"] = {
  "state": function () {
    return JSON.parse(Module["ccall"]("eq_state", "string", [], []));
  },
  "run": function (lines) {
    if (Array.isArray(lines)) lines = lines.join("\n");
    return JSON.parse(Module["ccall"]("eq_run", "string", ["string"], [String(lines)]));
  },
  // Where a finger finds the button of that name: {x, y, covered, screen: [w, h]} in the game's
  // pixels (y up), or null.
  "button": function (name) {
    return JSON.parse(Module["ccall"]("eq_button", "string", ["string"], [String(name)]));
  },
  // Milliseconds the last live frame spent in the game (its step and its drawing).
  "frameMs": function () {
    return Module["ccall"]("eq_frame_ms", "number", [], []);
  },
  // Live frames stepped and drawn so far (none while the WebGL context is lost).
  "frames": function () {
    return Module["ccall"]("eq_frames", "number", [], []);
  }
};
