#pragma once

// Marks an English text that is shown to the player, so that the build's extraction
// (xgettext, see po/) puts it into the template of the translations; the text itself is
// unchanged, and is looked up when it is shown. TEXT_IN_CONTEXT gives it a context, for an
// English text that needs two translations (a menu's access letters are chosen per menu).
#define SHOWN_TEXT(english) english
#define TEXT_IN_CONTEXT(context, english) english
// A message whose number the words follow ("%d byte" / "%d bytes"): its two English forms,
// for an initializer that takes both; each language has as many forms as its grammar needs.
#define SHOWN_PLURAL(singular, plural) singular, plural
