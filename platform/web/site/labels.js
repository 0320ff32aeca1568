// The program's labels as the page shows them: "&New\tF2" as the access letter underlined and
// the shortcut at the right, for the menus and the boxes alike. The caption is one inline
// run, so that a screen reader reads "New", not "N ew", even where the element lays its
// parts out as boxes of their own (a menu item is a flex box).

export function labelled(element, label) {
  const [caption, shortcut] = label.split('\t');
  const words = document.createElement('span');
  words.className = 'caption';
  let access = null;
  for (let i = 0; i < caption.length; ++i) {
    if (caption[i] === '&' && i + 1 < caption.length) {
      if (caption[i + 1] === '&') {
        words.append('&');
      } else {
        access = caption[i + 1].toLowerCase();
        const u = document.createElement('u');
        u.textContent = caption[i + 1];
        words.append(u);
      }
      ++i;
    } else {
      words.append(caption[i]);
    }
  }
  words.normalize();
  element.append(words);
  if (shortcut) {
    const hint = document.createElement('span');
    hint.className = 'shortcut';
    hint.textContent = shortcut;
    element.append(hint);
  }
  element.dataset.access = access ?? '';
  return element;
}

// The caption alone, as a button shows it: no access letter, no shortcut.
export function plainCaption(label) {
  return label.split('\t')[0].replace(/&(&?)/g, '$1');
}
