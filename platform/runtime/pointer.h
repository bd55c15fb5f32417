#pragma once

#include <QCursor>

namespace rt {

// The runtime's mouse pointers.
enum class Pointer { Arrow, Cross, HourGlass, IBeam, SizeNS, SizeWE, Hand };

QCursor cursorFor(Pointer pointer);

// SetPointer for the length of a task: the pointer shows while the
// object lives and the previous one comes back when it goes, however the work
// ends.
class PointerScope
{
public:
    explicit PointerScope(Pointer pointer = Pointer::HourGlass);
    ~PointerScope();
    PointerScope(const PointerScope &) = delete;
    PointerScope &operator=(const PointerScope &) = delete;
};

// Yield(): lets the user interface handle what is waiting (repaints, clicks)
// during long work. Answers true when something was waiting.
bool yield();

} // namespace rt
