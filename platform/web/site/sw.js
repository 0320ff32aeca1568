// The service worker: after the first visit the whole site is kept, so the game starts and
// plays without the network. A new site fills a cache of its own beside the old one and
// takes over at the next start of the page, never under a game being played.
'use strict';

// Named after the contents of the site's files, so that any changed file makes a new cache.
const CACHE = 'dravik-site-@DRAVIK_WEB_CACHE@';
const FILES = [
  './', 'index.html', 'dravik.css', 'dravik.js', 'dravik.wasm',
  'page.js', 'program.js', 'language.js', 'labels.js', 'notices.js', 'playfield.js', 'menubar.js',
  'dialogs.js',
  'sound.js', 'storage.js', 'reasons.js', 'links.js', 'keyboard.js', 'gamepads.js', 'touch.js',
  'vibration.js', 'updates.js',
  'manifest.webmanifest',@DRAVIK_WEB_MANIFESTS@ 'icons/icon-32.png', 'icons/icon-192.png', 'icons/icon-512.png',
  'icons/icon-maskable-512.png',
  'sounds/Boom.wav', 'sounds/Pop.wav', 'sounds/Swish.wav', 'sounds/dravik2.ogg',
];

// This program's caches, of this site and of earlier ones (once named after the version and
// the date of the build); the origin may hold other programs' caches, which stay.
function isOurs(name) {
  return name.startsWith('dravik-site-') || /^dravik-\d+\.\d+\.\d+-\d*$/.test(name);
}

// Past the browser's HTTP cache, which may still hold the files of the site before.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(
    FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => isOurs(name) && name !== CACHE).map((name) => caches.delete(name)))));
});

// The page starting anew, before the player did anything, lets a waiting site take over.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The site's own files from the cache first; the hash of a link never reaches here.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { cacheName: CACHE, ignoreSearch: true })
    .then((kept) => kept || fetch(event.request)));
});
