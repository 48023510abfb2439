// The page's own controls beside the game's picture: the full-screen button, the hint to turn a
// phone sideways and whatever else the page adds to #controls. The canvas fills the window and
// the game letterboxes its 4:3 picture into it; the controls go into the wider of the bands the
// picture leaves free (right of it in a wide window, below it in a tall one), so they never
// cover the game. A window of the picture's own shape leaves no band: the controls are hidden
// there (Alt+Enter still switches to full screen). They follow resizing, rotation and full
// screen.
//
// window.tilegameScreen.toggleFullScreen() is what Alt+Enter calls in the program
// (WebWindow.cpp): the whole page goes full screen, not the canvas alone, so the controls stay.
(function () {
  'use strict';

  var BackWidth = 800;
  var BackHeight = 600;
  // The narrowest band a finger-sized button fits in, in CSS pixels.
  var MinBand = 48;

  var texts = {
    ja: {
      fullScreen: '全画面',
      leaveFullScreen: '全画面を終了',
      turnSideways: 'スマートフォンを横向きにすると、大きく表示されます。',
    },
    en: {
      fullScreen: 'Full screen',
      leaveFullScreen: 'Leave full screen',
      turnSideways: 'Turn your phone sideways for a larger picture.',
    },
  };
  // The page's language, as the loader set it.
  function text() {
    return texts[document.documentElement.lang === 'en' ? 'en' : 'ja'];
  }

  var canvas = document.getElementById('canvas');
  var controls = document.getElementById('controls');
  var fullScreenButton = document.getElementById('fullscreen');
  var hint = document.getElementById('rotate-hint');

  function fullScreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }
  function fullScreenAvailable() {
    return !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  }
  function canTouch() {
    return navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
  }

  // Where the picture is (CSS pixels of the page), with the bands it leaves: the rule of the
  // game's own letterbox.
  function pictureRect() {
    var box = canvas.getBoundingClientRect();
    var scale = Math.min(box.width / BackWidth, box.height / BackHeight);
    var width = BackWidth * scale;
    var height = BackHeight * scale;
    return { left: box.left + (box.width - width) / 2, top: box.top + (box.height - height) / 2,
             width: width, height: height, scale: scale, box: box };
  }

  // A touch screen held upright that would show the picture at least a tenth larger sideways.
  function sidewaysIsBetter(picture) {
    var box = picture.box;
    if (!canTouch() || box.height <= box.width) return false;
    var sideways = Math.min(box.height / BackWidth, box.width / BackHeight);
    return sideways > picture.scale * 1.1;
  }

  var layout = { band: 'none', hint: false };

  function place() {
    var picture = pictureRect();
    var box = picture.box;
    var side = box.left + box.width - (picture.left + picture.width);
    var below = box.top + box.height - (picture.top + picture.height);
    var style = controls.style;
    if (side >= MinBand && side >= below) {
      layout.band = 'side';
      style.left = picture.left + picture.width + 'px';
      style.top = box.top + 'px';
      style.width = side + 'px';
      style.height = box.height + 'px';
    } else if (below >= MinBand) {
      layout.band = 'below';
      style.left = box.left + 'px';
      style.top = picture.top + picture.height + 'px';
      style.width = box.width + 'px';
      style.height = below + 'px';
    } else {
      layout.band = 'none';
    }
    controls.className = layout.band;
    controls.hidden = layout.band === 'none';

    fullScreenButton.hidden = !fullScreenAvailable();
    fullScreenButton.textContent = fullScreenElement() ? text().leaveFullScreen
                                                       : text().fullScreen;
    layout.hint = sidewaysIsBetter(picture);
    hint.textContent = text().turnSideways;
    hint.hidden = !layout.hint;
  }

  function toggleFullScreen() {
    var page = document.documentElement;
    if (fullScreenElement()) {
      var exit = document.exitFullscreen || document.webkitExitFullscreen;
      if (exit) quietly(exit.call(document));
      return;
    }
    var request = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!request) return;
    var better = sidewaysIsBetter(pictureRect());
    var asked = request.call(page, { navigationUI: 'hide' });
    // Where the browser allows it (full screen on a phone), the picture turns sideways too.
    if (better && asked && asked.then && screen.orientation && screen.orientation.lock) {
      asked.then(function () { return screen.orientation.lock('landscape'); })
          .catch(function () { /* the player turns the phone, or not */ });
    } else {
      quietly(asked);
    }
  }
  // A refused request (no gesture, not allowed in a frame) leaves the page as it is.
  function quietly(promise) {
    if (promise && promise.catch) promise.catch(function () {});
  }

  fullScreenButton.addEventListener('click', toggleFullScreen);
  ['resize', 'orientationchange', 'fullscreenchange', 'webkitfullscreenchange']
      .forEach(function (name) { window.addEventListener(name, place); });
  document.addEventListener('fullscreenchange', place);
  document.addEventListener('webkitfullscreenchange', place);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', place);
  // The loader sets the page's language after this script has run.
  new MutationObserver(place).observe(document.documentElement,
                                      { attributes: true, attributeFilter: ['lang'] });
  place();

  window.tilegameScreen = {
    toggleFullScreen: toggleFullScreen,
    place: place,
    // For tests: where the picture and the controls are, and what shows.
    layout: function () {
      place();
      var picture = pictureRect();
      var rect = controls.getBoundingClientRect();
      return { band: layout.band, hint: layout.hint,
               picture: { left: picture.left, top: picture.top, width: picture.width,
                          height: picture.height },
               controls: { left: rect.left, top: rect.top, width: rect.width,
                           height: rect.height } };
    },
  };
})();
