// The browser's reasons for a failure, as the DOMException it raised names them, in the words
// the program's catalogue has for the same reasons on the other platforms; a name not here is
// said in the browser's own words.
import { N_ } from './language.js';

const kReasons = new Map([
  ['QuotaExceededError', N_('Disk quota exceeded')],
  ['NotAllowedError', N_('Permission denied')],
  ['SecurityError', N_('Operation not permitted')],
  ['NotFoundError', N_('No such file or directory')],
  ['NotReadableError', N_('Input/output error')],
  ['UnknownError', N_('Input/output error')],
  ['NoModificationAllowedError', N_('Read-only file system')],
]);

export function isQuotaExceeded(error) {
  return error?.name === 'QuotaExceededError';
}

// The reason, for a notice: the marked text the program has for it, said in the page's
// language whenever it changes, or the browser's own words.
export function reasonOf(error) {
  const english = kReasons.get(error?.name);
  if (english) return { marked: english };
  return error?.message || error?.name || String(error);
}
