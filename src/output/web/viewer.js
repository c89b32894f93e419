// The viewer of a saved web page: draws the figures of VORTAN_SCENE as the program
// does (lines combined by multiplying colours, so that overlapping lines darken
// each other whatever their order), with the program's projection, and lets the
// reader turn, zoom and animate the picture. Needs THREE and its fat lines.
(function () {
  'use strict';

  var S = window.VORTAN_SCENE;
  var DEG = Math.PI / 180;

  // ---- data ----

  var floatCache = {};
  function floats(index) {
    if (floatCache[index]) return floatCache[index];
    var text = atob(S.blobs[index]);
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return (floatCache[index] = new Float32Array(bytes.buffer));
  }

  var images = S.images.map(function (src) {
    var img = new Image();
    img.src = 'data:image/png;base64,' + src;
    img.onload = function () { requestDraw(); };
    return img;
  });

  // ---- the view: the program's angles, distance, zoom, base point and view-plane area ----

  function initialView() {
    return { h: S.view.h, v: S.view.v, d: S.view.d, zoom: S.view.zoom, pan: [0, 0] };
  }
  var view = initialView();
  var frameIndex = 0;
  function frame() { return S.frames[frameIndex]; }

  function camera() {
    var b = frame().base;
    var ch = Math.cos(view.h * DEG), sh = Math.sin(view.h * DEG);
    var cv = Math.cos(view.v * DEG), sv = Math.sin(view.v * DEG);
    return {
      base: b, d: view.d, g: view.zoom,
      e: [cv * ch, cv * sh, sv],          // towards the eye
      r: [-sh, ch, 0],                    // right on the screen
      u: [-sv * ch, -sv * sh, cv]         // up on the screen
    };
  }

  // The view-plane area shown: the program's area at its picture size, fitted into the window.
  function area(width, height) {
    var a = S.area, ref = S.size;
    var ppu = Math.min(width / ref[0], height / ref[1]) * ref[0] / (a[1] - a[0]);
    return {
      uc: (a[0] + a[1]) / 2 - view.pan[0], vc: (a[2] + a[3]) / 2 - view.pan[1],
      uHalf: width / 2 / ppu, vHalf: height / 2 / ppu, ppu: ppu
    };
  }

  // Space to view coordinates: across, up and depth (towards the eye), as the program projects.
  function toView(c, p) {
    var x = p[0] - c.base[0], y = p[1] - c.base[1], z = p[2] - c.base[2];
    return [c.r[0] * x + c.r[1] * y, c.u[0] * x + c.u[1] * y + c.u[2] * z, c.e[0] * x + c.e[1] * y + c.e[2] * z];
  }

  // A point's pixel in the window; null behind the eye.
  function pixel(c, ar, p, width, height) {
    var q = toView(c, p);
    if (!(q[2] < c.d)) return null;
    var k = c.g / (c.d - q[2]);
    return [width / 2 + (k * q[0] - ar.uc) * ar.ppu, height / 2 - (k * q[1] - ar.vc) * ar.ppu, q[2]];
  }

  // ---- three.js scene ----

  var container = document.getElementById('view');
  var renderer = new THREE.WebGLRenderer({ antialias: false, preserveDrawingBuffer: true });
  renderer.setPixelRatio(window.devicePixelRatio || 1);
  renderer.setClearColor(new THREE.Color(S.background), 1);
  container.appendChild(renderer.domElement);
  var overlay = document.createElement('canvas');
  overlay.className = 'overlay';
  container.appendChild(overlay);
  var ctx2d = overlay.getContext('2d');

  var scene = new THREE.Scene();
  var cam = new THREE.Camera();
  cam.matrixAutoUpdate = false;
  var fatMaterials = [];
  var dynamic = [];   // surfaces whose line colours follow the facing of their cells

  function colour(hex) { return new THREE.Color(hex); }

  function blend(material) {
    material.blending = THREE.MultiplyBlending;
    material.depthTest = false;
    material.depthWrite = false;
    material.transparent = true;
    return material;
  }

  // Segments (pairs of points) in one colour, or with a colour per segment end.
  function lineObject(positions, width, rgb, colours) {
    if (width <= 0) {
      var g = new THREE.BufferGeometry();
      g.setAttribute('position', new THREE.BufferAttribute(positions, 3));
      var m;
      if (colours) {
        g.setAttribute('color', new THREE.BufferAttribute(colours, 3));
        m = new THREE.LineBasicMaterial({ vertexColors: THREE.VertexColors });
      } else {
        m = new THREE.LineBasicMaterial({ color: colour(rgb) });
      }
      var lines = new THREE.LineSegments(g, blend(m));
      lines.frustumCulled = false;
      return { object: lines, setColours: function (c) { g.attributes.color.array.set(c); g.attributes.color.needsUpdate = true; } };
    }
    var fg = new THREE.LineSegmentsGeometry();
    fg.setPositions(positions);
    var fm = new THREE.LineMaterial({ color: colours ? 0xffffff : colour(rgb).getHex(), linewidth: width });
    if (colours) {
      fg.setColors(colours);
      fm.vertexColors = THREE.VertexColors;
    }
    fatMaterials.push(blend(fm));
    var fat = new THREE.LineSegments2(fg, fm);
    fat.frustumCulled = false;
    return {
      object: fat,
      setColours: function (c) {
        var a = fg.attributes.instanceColorStart.data;
        a.array.set(c);
        a.needsUpdate = true;
      }
    };
  }

  function fillObject(positions, rgb) {
    var g = new THREE.BufferGeometry();
    g.setAttribute('position', new THREE.BufferAttribute(positions, 3));
    var mesh = new THREE.Mesh(g, blend(new THREE.MeshBasicMaterial({ color: colour(rgb), side: THREE.DoubleSide })));
    mesh.frustumCulled = false;
    return mesh;
  }

  // A surface's grid lines as segments, each knowing the cells either side.
  function surfaceObject(s) {
    var p = floats(s.p), rows = s.n[0], cols = s.n[1];
    function defined(r, c) { return !isNaN(p[3 * (r * cols + c)]); }
    var seg = [], cellsA = [], cellsB = [];
    function add(r1, c1, r2, c2, a, b) {
      if (!defined(r1, c1) || !defined(r2, c2)) return;
      var i = 3 * (r1 * cols + c1), j = 3 * (r2 * cols + c2);
      seg.push(p[i], p[i + 1], p[i + 2], p[j], p[j + 1], p[j + 2]);
      cellsA.push(a);
      cellsB.push(b);
    }
    var cellCols = cols - 1, cellRows = rows - 1;
    function cell(r, c) { return r >= 0 && c >= 0 && r < cellRows && c < cellCols ? r * cellCols + c : -1; }
    if (s.rows) for (var r = 0; r < rows; ++r) for (var c = 0; c + 1 < cols; ++c) add(r, c, r, c + 1, cell(r - 1, c), cell(r, c));
    if (s.cols) for (var c2 = 0; c2 < cols; ++c2) for (var r2 = 0; r2 + 1 < rows; ++r2) add(r2, c2, r2 + 1, c2, cell(r2, c2 - 1), cell(r2, c2));
    var positions = new Float32Array(seg);
    var n = cellsA.length;
    // Each cell's centre and normal, as the program measures facing.
    var centre = new Float32Array(3 * cellRows * cellCols), normal = new Float32Array(3 * cellRows * cellCols);
    var ok = new Uint8Array(cellRows * cellCols);
    for (var cr = 0; cr < cellRows; ++cr) {
      for (var cc = 0; cc < cellCols; ++cc) {
        var k = cr * cellCols + cc;
        var idx = [3 * (cr * cols + cc), 3 * (cr * cols + cc + 1), 3 * ((cr + 1) * cols + cc + 1), 3 * ((cr + 1) * cols + cc)];
        if (idx.some(function (q) { return isNaN(p[q]); })) continue;
        ok[k] = 1;
        var P = idx.map(function (q) { return [p[q], p[q + 1], p[q + 2]]; });
        var a = [P[3][0] - P[0][0] + P[2][0] - P[1][0], P[3][1] - P[0][1] + P[2][1] - P[1][1], P[3][2] - P[0][2] + P[2][2] - P[1][2]];
        var b = [P[3][0] - P[2][0] + P[0][0] - P[1][0], P[3][1] - P[2][1] + P[0][1] - P[1][1], P[3][2] - P[2][2] + P[0][2] - P[1][2]];
        normal[3 * k] = a[1] * b[2] - a[2] * b[1];
        normal[3 * k + 1] = a[2] * b[0] - a[0] * b[2];
        normal[3 * k + 2] = a[0] * b[1] - a[1] * b[0];
        for (var t = 0; t < 3; ++t) centre[3 * k + t] = (P[0][t] + P[1][t] + P[2][t] + P[3][t]) / 4;
      }
    }
    var white = new THREE.Color(1, 1, 1);
    var parts = [];
    if (!s.frontBack) {
      parts.push(lineObject(positions, s.front.w, s.front.c));
      return { objects: parts.map(function (x) { return x.object; }), update: function () {} };
    }
    var front = lineObject(positions, s.front.w, null, new Float32Array(6 * n));
    var back = lineObject(positions, s.back.w, null, new Float32Array(6 * n));
    var fc = colour(s.front.c), bc = colour(s.back.c);
    var faces = new Uint8Array(cellRows * cellCols);
    var fcol = new Float32Array(6 * n), bcol = new Float32Array(6 * n);
    function put(array, i, c) {
      array[6 * i] = array[6 * i + 3] = c.r;
      array[6 * i + 1] = array[6 * i + 4] = c.g;
      array[6 * i + 2] = array[6 * i + 5] = c.b;
    }
    return {
      objects: [back.object, front.object],
      // A segment is front when a cell beside it faces the eye.
      update: function (eye) {
        for (var k = 0; k < faces.length; ++k) {
          faces[k] = ok[k] && ((centre[3 * k] - eye[0]) * normal[3 * k] + (centre[3 * k + 1] - eye[1]) * normal[3 * k + 1] +
            (centre[3 * k + 2] - eye[2]) * normal[3 * k + 2]) <= 0 ? 1 : 0;
        }
        for (var i = 0; i < n; ++i) {
          var isFront = (cellsA[i] >= 0 && faces[cellsA[i]]) || (cellsB[i] >= 0 && faces[cellsB[i]]);
          put(fcol, i, isFront ? fc : white);
          put(bcol, i, isFront ? white : bc);
        }
        front.setColours(fcol);
        back.setColours(bcol);
      }
    };
  }

  var built = {};  // objects of each frame, made when the frame is first shown
  function buildFrame(f) {
    var objects = [], surfaces = [];
    f.lines.forEach(function (l) { objects.push(lineObject(floats(l.p), l.w, l.c).object); });
    f.fills.forEach(function (l) { objects.push(fillObject(floats(l.p), l.c)); });
    f.surfaces.forEach(function (s) {
      var o = surfaceObject(s);
      objects = objects.concat(o.objects);
      surfaces.push(o);
    });
    return { objects: objects, surfaces: surfaces };
  }

  var shown = null;
  function showFrame(k) {
    frameIndex = k;
    if (!built[k]) built[k] = buildFrame(S.frames[k]);
    if (shown) shown.objects.forEach(function (o) { scene.remove(o); });
    shown = built[k];
    shown.objects.forEach(function (o) { scene.add(o); });
    var label = document.getElementById('value');
    if (label && S.animation) label.textContent = S.animation.name + ' = ' + S.animation.values[k];
    requestDraw();
  }

  // ---- the overlay: what the program draws at a size in pixels ----

  function drawDots(c, ar, d, W, H) {
    var p = floats(d.p);
    ctx2d.fillStyle = d.c;
    ctx2d.strokeStyle = d.c;
    ctx2d.lineWidth = Math.max(d.w, 1);
    for (var i = 0; i + 2 < p.length; i += 3) {
      var q = pixel(c, ar, [p[i], p[i + 1], p[i + 2]], W, H);
      if (!q) continue;
      ctx2d.beginPath();
      ctx2d.arc(q[0], q[1], d.r, 0, 2 * Math.PI);
      if (d.filled) ctx2d.fill();
      ctx2d.stroke();
    }
  }

  // An arrow head at the tip, as the program sizes it: longer when nearer the eye,
  // shorter when the arrow points towards the eye.
  function drawHead(c, ar, a, W, H) {
    var tip = pixel(c, ar, a.b, W, H), tail = pixel(c, ar, a.a, W, H);
    if (!tip || !tail) return;
    var dx = tail[0] - tip[0], dy = tail[1] - tip[1], m = Math.hypot(dx, dy);
    if (m === 0) return;
    var r = Math.min(Math.max(a.size + 2 * a.w, 0), 0.75 * m);
    var ex = dx / m * r, ey = dy / m * r;
    var lambda = (c.d - tip[2]) / c.d;
    if (Math.abs(lambda) < 0.01) lambda = 0.01;
    var tv = toView(c, a.b), av = toView(c, a.a);
    var shaft = [av[0] - tv[0], av[1] - tv[1], av[2] - tv[2]], sight = [-tv[0], -tv[1], c.d - tv[2]];
    var n2 = (shaft[0] * shaft[0] + shaft[1] * shaft[1] + shaft[2] * shaft[2]) * (sight[0] * sight[0] + sight[1] * sight[1] + sight[2] * sight[2]);
    var dot = shaft[0] * sight[0] + shaft[1] * sight[1] + shaft[2] * sight[2];
    var sigma = n2 > 0 ? Math.sqrt(Math.max(0, 1 - dot * dot / n2)) : 0;
    var slope = 2.75, spread = Math.sqrt(slope * slope + 1) * lambda, along = sigma * slope;
    ctx2d.beginPath();
    ctx2d.moveTo(tip[0], tip[1]);
    ctx2d.lineTo(tip[0] + (along * ex + ey) / spread, tip[1] + (along * ey - ex) / spread);
    ctx2d.lineTo(tip[0] + sigma * ex * 10 / 13, tip[1] + sigma * ey * 10 / 13);
    ctx2d.lineTo(tip[0] + (along * ex - ey) / spread, tip[1] + (along * ey + ex) / spread);
    ctx2d.closePath();
    ctx2d.fillStyle = a.c;
    ctx2d.strokeStyle = a.c;
    ctx2d.lineWidth = 1;
    ctx2d.fill();
    ctx2d.stroke();
  }

  function drawTicks(c, ar, t, W, H) {
    var p = floats(t.p);
    ctx2d.strokeStyle = t.c;
    ctx2d.lineWidth = 1;
    ctx2d.beginPath();
    for (var i = 0; i + 3 < p.length; i += 4) {
      var q = pixel(c, ar, [p[i], p[i + 1], p[i + 2]], W, H);
      if (!q) continue;
      var x = Math.round(q[0]) + 0.5, y = Math.round(q[1]) + 0.5;
      if (p[i + 3] > 0) {
        ctx2d.moveTo(x, y - 4);
        ctx2d.lineTo(x, y + 4);
      } else {
        ctx2d.moveTo(x - 4, y);
        ctx2d.lineTo(x + 4, y);
      }
    }
    ctx2d.stroke();
  }

  // Spheres: the outline seen from the eye and three great circles, their parts
  // nearer the eye than the outline in the first pen, the rest in the second.
  function sphereLines(c, ar, s, W, H) {
    var eye = [c.base[0] + c.d * c.e[0], c.base[1] + c.d * c.e[1], c.base[2] + c.d * c.e[2]];
    var C = s.p, r = s.r;
    var to = [eye[0] - C[0], eye[1] - C[1], eye[2] - C[2]];
    var d2 = to[0] * to[0] + to[1] * to[1] + to[2] * to[2], m = d2 - r * r;
    function stroke(points, fill) {
      var path = [];
      for (var i = 0; i < points.length; ++i) path.push(pixel(c, ar, points[i], W, H));
      ctx2d.beginPath();
      var pen = false;
      for (var k = 0; k < path.length; ++k) {
        var q = path[k];
        if (!q) { pen = false; continue; }
        if (pen) ctx2d.lineTo(q[0], q[1]); else ctx2d.moveTo(q[0], q[1]);
        pen = true;
      }
      if (fill) {
        ctx2d.fillStyle = fill;
        ctx2d.fill();
      }
    }
    function circlePoints(f) {
      var pts = [];
      for (var i = 0; i <= 90; ++i) pts.push(f(2 * Math.PI * i / 90));
      return pts;
    }
    if (m > 0) {
      var dist = Math.sqrt(d2), w = Math.asin(Math.min(1, r / dist));
      var rad = r * Math.cos(w), lift = r * Math.sin(w);
      var e = [to[0] / dist, to[1] / dist, to[2] / dist];
      var a = Math.abs(e[2]) < 0.9 ? [0, 0, 1] : [1, 0, 0];
      var u = [a[1] * e[2] - a[2] * e[1], a[2] * e[0] - a[0] * e[2], a[0] * e[1] - a[1] * e[0]];
      var un = Math.hypot(u[0], u[1], u[2]);
      u = [u[0] / un, u[1] / un, u[2] / un];
      var v = [e[1] * u[2] - e[2] * u[1], e[2] * u[0] - e[0] * u[2], e[0] * u[1] - e[1] * u[0]];
      var outline = circlePoints(function (t) {
        var x = rad * Math.cos(t), y = rad * Math.sin(t);
        return [C[0] + x * u[0] + y * v[0] + lift * e[0], C[1] + x * u[1] + y * v[1] + lift * e[1], C[2] + x * u[2] + y * v[2] + lift * e[2]];
      });
      ctx2d.strokeStyle = s.front.c;
      ctx2d.lineWidth = s.front.w;
      stroke(outline, s.fill);
      ctx2d.stroke();
    }
    if (s.outlineOnly) return;
    var planes = [
      function (t) { return [C[0] + r * Math.cos(t), C[1] + r * Math.sin(t), C[2]]; },
      function (t) { return [C[0] + r * Math.cos(t), C[1], C[2] + r * Math.sin(t)]; },
      function (t) { return [C[0], C[1] + r * Math.sin(t), C[2] + r * Math.cos(t)]; }
    ];
    planes.forEach(function (f) {
      var pts = circlePoints(f);
      var near = pts.map(function (p) {
        var x = p[0] - eye[0], y = p[1] - eye[1], z = p[2] - eye[2];
        return x * x + y * y + z * z <= m;
      });
      [true, false].forEach(function (wantFront) {
        if (!wantFront && !s.frontBack) return;
        var pen = wantFront || !s.frontBack ? s.front : s.back;
        ctx2d.strokeStyle = pen.c;
        ctx2d.lineWidth = Math.max(Math.floor(pen.w / 2), 1);
        ctx2d.beginPath();
        for (var i = 0; i + 1 < pts.length; ++i) {
          var isFront = near[i] || near[i + 1];
          if (s.frontBack && isFront !== wantFront) continue;
          var q1 = pixel(c, ar, pts[i], W, H), q2 = pixel(c, ar, pts[i + 1], W, H);
          if (!q1 || !q2) continue;
          ctx2d.moveTo(q1[0], q1[1]);
          ctx2d.lineTo(q2[0], q2[1]);
        }
        ctx2d.stroke();
      });
    });
  }

  function drawLabels(c, ar, f, W, H) {
    f.labels.forEach(function (l) {
      var q = pixel(c, ar, l.p, W, H);
      var img = images[l.i];
      if (!q || !img.complete) return;
      ctx2d.drawImage(img, Math.round(q[0] + l.x), Math.round(q[1] + l.y));
    });
  }

  // The stickers stay where they are on the picture, which is centred in the window.
  function drawOverlay(W, H) {
    if (!S.overlay || !images[S.overlay.i].complete) return;
    var s = Math.min(W / S.size[0], H / S.size[1]);
    ctx2d.drawImage(images[S.overlay.i], Math.round(W / 2 + (S.overlay.x - S.size[0] / 2) * s),
      Math.round(H / 2 + (S.overlay.y - S.size[1] / 2) * s));
  }

  // ---- drawing ----

  var pending = false;
  function requestDraw() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(function () { pending = false; draw(); });
  }

  function draw() {
    var W = container.clientWidth, H = container.clientHeight;
    var ratio = window.devicePixelRatio || 1;
    renderer.setSize(W, H, false);
    if (overlay.width !== Math.round(W * ratio) || overlay.height !== Math.round(H * ratio)) {
      overlay.width = Math.round(W * ratio);
      overlay.height = Math.round(H * ratio);
    }
    var c = camera(), ar = area(W, H);
    var eye = [c.base[0] + c.d * c.e[0], c.base[1] + c.d * c.e[1], c.base[2] + c.d * c.e[2]];
    var m = new THREE.Matrix4();
    m.makeBasis(new THREE.Vector3().fromArray(c.r), new THREE.Vector3().fromArray(c.u), new THREE.Vector3().fromArray(c.e));
    m.setPosition(new THREE.Vector3().fromArray(eye));
    cam.matrix.copy(m);
    cam.matrixWorld.copy(m);
    cam.matrixWorldInverse.getInverse(m);
    var near = c.d * 1e-3, far = c.d * 1e5;
    var A = -(far + near) / (far - near), B = -2 * far * near / (far - near);
    cam.projectionMatrix.set(
      c.g / ar.uHalf, 0, ar.uc / ar.uHalf, 0,
      0, c.g / ar.vHalf, ar.vc / ar.vHalf, 0,
      0, 0, A, B,
      0, 0, -1, 0);
    cam.projectionMatrixInverse.getInverse(cam.projectionMatrix);
    fatMaterials.forEach(function (fm) { fm.resolution.set(W, H); });
    if (shown) shown.surfaces.forEach(function (s) { s.update(eye); });
    renderer.render(scene, cam);

    ctx2d.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx2d.clearRect(0, 0, W, H);
    var f = frame();
    f.spheres.forEach(function (s) { sphereLines(c, ar, s, W, H); });
    f.ticks.forEach(function (t) { drawTicks(c, ar, t, W, H); });
    f.arrows.forEach(function (a) { drawHead(c, ar, a, W, H); });
    f.dots.forEach(function (d) { drawDots(c, ar, d, W, H); });
    drawLabels(c, ar, f, W, H);
    drawOverlay(W, H);
    // How long after the page began the picture was drawn, for a reader who wants to know.
    if (++drawCount === 1) document.body.setAttribute('data-first-picture-ms', String(Math.round(performance.now())));
  }
  var drawCount = 0;

  // ---- turning, zooming and animating, as the graph window does ----

  function clampView() {
    view.h = ((view.h + 180) % 360 + 360) % 360 - 180;
    if (!S.view.upsideDown) view.v = Math.max(-90, Math.min(90, view.v));
    view.d = Math.max(0.1, Math.min(10000, view.d));
  }

  // Small steps follow the dominant direction only.
  function dominant(dx, dy) {
    if (Math.abs(dy) < 50 && Math.abs(dy) < Math.abs(dx)) dy = 0;
    if (Math.abs(dx) < 50 && Math.abs(dx) < Math.abs(dy)) dx = 0;
    return [dx, dy];
  }

  function dragBy(kind, dx, dy) {
    if (kind === 'pan') {
      var ar = area(container.clientWidth, container.clientHeight);
      view.pan[0] -= dx / ar.ppu;
      view.pan[1] += dy / ar.ppu;
    } else {
      var d = dominant(dx, dy);
      if (kind === 'rotate') {
        view.h -= d[0] / 2;
        view.v += d[1] / 2;
      } else if (kind === 'zoom') {
        view.zoom *= Math.pow(2, d[1] / 200);
      } else if (kind === 'distance') {
        view.d *= Math.pow(2, -d[1] / 200);
      }
    }
    clampView();
    requestDraw();
  }

  var pointers = {}, drag = null, pinch = 0;
  function dragKind(e) {
    if (e.altKey || e.button === 1) return 'pan';
    if (e.shiftKey) return 'zoom';
    if (e.button === 2 || e.ctrlKey) return 'distance';
    return 'rotate';
  }
  function pinchDistance() {
    var p = Object.keys(pointers).map(function (k) { return pointers[k]; });
    return p.length < 2 ? 0 : Math.hypot(p[0][0] - p[1][0], p[0][1] - p[1][1]);
  }
  var surface = overlay;
  surface.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  surface.addEventListener('pointerdown', function (e) {
    pointers[e.pointerId] = [e.clientX, e.clientY];
    if (surface.setPointerCapture) try { surface.setPointerCapture(e.pointerId); } catch (err) { /* synthetic */ }
    if (Object.keys(pointers).length === 2) {
      drag = null;
      pinch = pinchDistance();
    } else {
      drag = { kind: dragKind(e), x: e.clientX, y: e.clientY };
    }
    e.preventDefault();
  });
  surface.addEventListener('pointermove', function (e) {
    if (!pointers[e.pointerId]) return;
    pointers[e.pointerId] = [e.clientX, e.clientY];
    if (pinch > 0) {
      var now = pinchDistance();
      view.zoom *= Math.pow(2, (now - pinch) / 200);
      pinch = now;
      requestDraw();
    } else if (drag) {
      var dx = e.clientX - drag.x, dy = e.clientY - drag.y;
      drag.x = e.clientX;
      drag.y = e.clientY;
      dragBy(drag.kind, dx, dy);
    }
    e.preventDefault();
  });
  function release(e) {
    delete pointers[e.pointerId];
    if (Object.keys(pointers).length < 2) pinch = 0;
    drag = null;
  }
  surface.addEventListener('pointerup', release);
  surface.addEventListener('pointercancel', release);
  surface.addEventListener('wheel', function (e) {
    var notches = -e.deltaY / (e.deltaMode === 1 ? 3 : 100);
    var delta = notches * 120;
    if (e.shiftKey) view.d *= Math.pow(2, -delta / 2000);
    else view.zoom *= Math.pow(2, delta / 2000);
    clampView();
    requestDraw();
    e.preventDefault();
  }, { passive: false });

  document.getElementById('reset').addEventListener('click', function () {
    view = initialView();
    requestDraw();
  });

  var slider = document.getElementById('frame');
  var playing = null;
  if (S.animation) {
    document.getElementById('animation').style.display = '';
    slider.max = String(S.frames.length - 1);
    slider.addEventListener('input', function () { showFrame(Number(slider.value)); });
    var play = document.getElementById('play');
    play.addEventListener('click', function () {
      if (playing) {
        clearInterval(playing);
        playing = null;
        play.textContent = '▶';
        return;
      }
      play.textContent = '❚❚';
      playing = setInterval(function () {
        slider.value = String((Number(slider.value) + 1) % S.frames.length);
        showFrame(Number(slider.value));
      }, 100);
    });
  }

  window.addEventListener('resize', requestDraw);

  // Test actions named in the address: #drag=DX,DY turns the view as a drag of the
  // left button by that many pixels; #frame=K shows frame K through the slider.
  function runActions() {
    var hash = decodeURIComponent(location.hash.replace(/^#/, ''));
    hash.split('&').forEach(function (item) {
      var kv = item.split('=');
      if (kv[0] === 'drag') {
        var d = kv[1].split(',').map(Number), x = container.clientWidth / 2, y = container.clientHeight / 2;
        var opts = function (px, py, buttons) {
          return { pointerId: 1, clientX: px, clientY: py, button: 0, buttons: buttons, bubbles: true, pointerType: 'mouse' };
        };
        surface.dispatchEvent(new PointerEvent('pointerdown', opts(x, y, 1)));
        surface.dispatchEvent(new PointerEvent('pointermove', opts(x + d[0], y + d[1], 1)));
        surface.dispatchEvent(new PointerEvent('pointerup', opts(x + d[0], y + d[1], 0)));
      } else if (kv[0] === 'frame' && S.animation) {
        slider.value = kv[1];
        slider.dispatchEvent(new Event('input'));
      }
    });
  }

  showFrame(0);
  runActions();
  draw();
})();
