#pragma once

#include <QString>

namespace host {

// The card-reader object: a patient's magnetic visit card or citizen card
// read into the visit-card number. The reader devices are not attached to
// this machine: reading tells the user so and answers an empty text. A
// magnetic reader that types what it reads into the focused field (as the
// department's readers do) still works, since uf_jzkhcl turns such a text
// into the number.
class uo_ylsmk
{
public:
    // The text on a magnetic card, or empty when no card was read.
    QString uf_readctk() const;
    // The text on the citizen card in the reader, or empty.
    QString uf_readylsmk() const;
    // Turns a card's text into the visit-card number in place: blanks
    // trimmed, the track's start and end marks ("%" or ";" and "?") dropped,
    // and only the first field kept (fields are parted by "="). A number
    // stays as it is, so converting twice changes nothing. Answers 1, or 0
    // when no number is left.
    int uf_jzkhcl(QString &text) const;
};

} // namespace host
