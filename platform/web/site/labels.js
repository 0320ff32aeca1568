// The program's labels as the page shows them: "&New\tF2" as the access letter underlined and
// the shortcut at the right, for the menus and the boxes alike.

export function labelled(element, label) {
  const [caption, shortcut] = label.split('\t');
  let access = null;
  for (let i = 0; i < caption.length; ++i) {
    if (caption[i] === '&' && i + 1 < caption.length) {
      if (caption[i + 1] === '&') {
        element.append('&');
      } else {
        access = caption[i + 1].toLowerCase();
        const u = document.createElement('u');
        u.textContent = caption[i + 1];
        element.append(u);
      }
      ++i;
    } else {
      element.append(caption[i]);
    }
  }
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
