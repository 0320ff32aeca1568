// The page's language: the page's own texts (its buttons, notices, the Language menu, the
// labels of its controls) looked up in the program's catalogues as they are shown, the page's
// lang and dir, and the manifest it links. The program chooses the language (the address's
// ?lang=, the one kept from the Language menu, or the browser's) and tells the page, with the
// translations of the page's texts, before it builds the menu bar and at each change.
//
// N_ and NC_ mark a text in the sources (po/make-template.sh takes them into the template)
// and give it back unchanged; t and tc give its translation where it is shown.

const marked = new Set();
let translations = new Map();
let current = { tag: 'en', dir: 'ltr', english: true, menu: '&Language', choices: [],
                chosen: '' };
let shownOnce = false;
const followers = [];

const key = (context, english) => `${context}\x04${english}`;

export function N_(english) {
  marked.add(key('', english));
  return english;
}

export function NC_(context, english) {
  marked.add(key(context, english));
  return english;
}

export function t(english) {
  return translations.get(key('', english)) ?? english;
}

export function tc(context, english) {
  return translations.get(key(context, english)) ?? english;
}

// A text of the page with its placeholders ("%s", "%d") filled in their order.
export function filled(message, ...values) {
  let next = 0;
  return message.replace(/%[sd]/g, () => String(values[next++] ?? ''));
}

// The page's texts that stand in index.html: set again in each language but English, and back
// in English once another was shown.
const kDocumentTexts = [
  // TRANSLATORS: the page once the game was closed (Game > Exit); "Play again" below is the button
  // that starts it again.
  ['#closed-ended', null, N_('DRAVIK has ended.')],
  // TRANSLATORS: the button on the page once the game was closed: starts the game again.
  ['#again', null, N_('Play again')],
  // TRANSLATORS: the button below the playfield that turns full screen on (a command).
  ['#fullscreen', null, N_('Full screen')],
  // TRANSLATORS: the button below the playfield that downloads the file of the game's scores and
  // settings.
  ['#settings-download', null, N_('Download the settings')],
  ['#open-file-text', null, N_('Watch a recording (.dvr)\u2026')],
  // TRANSLATORS: the heading of the list of kept games below the playfield (the last game and each
  // table entry).
  ['#kept h2', null, N_('Your games')],
  ['#no-games', null, N_('No game is kept yet.')],
  ['#share-text', null, N_('Link to this game:')],
  ['#kept', 'aria-label', N_('Your games')],
  // TRANSLATORS: for screen readers: the name of the page's menu bar.
  ['#menubar', 'aria-label', N_('Menu')],
  // TRANSLATORS: for screen readers: the name of the playfield, where the game is played.
  ['#field', 'aria-label', N_('The playfield')],
  // TRANSLATORS: for screen readers: the pad shown on a touch screen, by which the ship is steered
  // with a thumb.
  ['#pad', 'aria-label', N_('Steering pad: hold a thumb on it and slide it the way to go')],
];

function showDocumentTexts() {
  for (const [selector, attribute, english] of kDocumentTexts) {
    const element = document.querySelector(selector);
    if (!element) continue;
    if (attribute) element.setAttribute(attribute, t(english));
    else element.textContent = t(english);
  }
}

// For the program: every text the page marked, as "context\x04english".
export function pageTexts() {
  return Array.from(marked);
}

// The site has a manifest in each shipped language (manifest.TAG.webmanifest, made from the
// catalogues); the English one, and the one of the test language, is the manifest itself.
function linkManifest(language) {
  const link = document.querySelector('link[rel="manifest"]');
  const shipped = language.choices.some(({ code }) => code
                                        && code.replace('_', '-') === language.tag);
  const href = shipped && !language.english ? `manifest.${language.tag}.webmanifest`
                                            : 'manifest.webmanifest';
  if (link && link.getAttribute('href') !== href) link.setAttribute('href', href);
}

export function setLanguage(language) {
  current = language;
  translations = new Map(language.texts);
  const root = document.documentElement;
  root.lang = language.tag;
  root.dir = language.dir;
  linkManifest(language);
  if (!language.english || shownOnce) {
    shownOnce = true;
    showDocumentTexts();
    for (const follow of followers) follow();
  }
}

// Called at each change of language, for what a module shows of its own.
export function followLanguage(follow) {
  followers.push(follow);
}

export function languageMenu() {
  return current;
}
