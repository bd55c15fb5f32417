#pragma once

namespace zivuz {

// Asks the administrator lock w_security before an action it guards (an
// export, a period beyond a year) and answers whether the user passed: only
// the lock's own answer "OK" counts, and only from a lock window that really
// opened. A lock class that is not there, a lock left by its exit button, Esc
// or close box, and any other text keep the action shut; so does an answer an
// earlier window left in Message.
bool administratorLockPassed();

} // namespace zivuz
