// The page's side of the browser build, linked into gumbrawl.js
// (--js-library). The C++ calls these; the page (index.html) reads
// window.gumbrawl.
mergeInto(LibraryManager.library, {
  // The canvas's pixels per CSS pixel: the device's, capped (Module.maxPixelRatio,
  // 2 by default) so a phone at 3x or 4x does not fill more pixels than its GPU
  // can keep at 60 fps. SDL sizes the canvas's buffer with this.
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, Module['maxPixelRatio'] || 2);
  },
  // SDL's audio code (in its EM_ASM blocks) calls these two runtime helpers,
  // which nothing else would pull into the module.
  gumbrawl_page_frame__deps: ['$autoResumeAudioContext', '$dynCall'],
  gumbrawl_page_frame: function(drawn) {
    var state = window['gumbrawl'];
    if (!state) return;
    if (drawn > 0 && state['firstFrame'] === null) state['firstFrame'] = performance.now();
    state['frame'] = drawn;
  },
  gumbrawl_page_exit: function(code) {
    if (Module['gumbrawlExit']) Module['gumbrawlExit'](code);
  },
  // The GPU behind WebGL (which names itself "WebKit WebGL"), or an empty name.
  gumbrawl_webgl_renderer: function(name, size) {
    var gl = GL.currentContext && GL.currentContext.GLctx;
    var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    stringToUTF8(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '', name, size);
  },
  gumbrawl_can_vibrate: function() {
    return typeof navigator === 'object' && typeof navigator.vibrate === 'function' ? 1 : 0;
  },
  gumbrawl_vibrate: function(ms) {
    try { navigator.vibrate(ms); } catch (e) { /* a page without permission: no vibration */ }
  },
});
