// The service worker: after the first visit the whole site is kept, so the game starts and
// plays without the network. A new site (another CACHE name) replaces the old one.
'use strict';

// Named after the build (the version and the date of its commit), so that a new site is
// fetched whole.
const CACHE = 'dravik-@DRAVIK_WEB_BUILD@';
const FILES = [
  './', 'index.html', 'dravik.css', 'dravik.js', 'dravik.wasm',
  'page.js', 'program.js', 'labels.js', 'notices.js', 'playfield.js', 'menubar.js', 'dialogs.js',
  'sound.js', 'storage.js', 'links.js', 'keyboard.js', 'gamepads.js', 'touch.js',
  'vibration.js',
  'manifest.webmanifest', 'icons/icon-32.png', 'icons/icon-192.png', 'icons/icon-512.png',
  'icons/icon-maskable-512.png',
  'sounds/Boom.wav', 'sounds/Pop.wav', 'sounds/Swish.wav', 'sounds/dravik2.ogg',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name !== CACHE).map((name) => caches.delete(name)))));
});

// The site's own files from the cache first; the hash of a link never reaches here.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((kept) => kept || fetch(event.request)));
});
