// The root of every class of the component layer. Objects are referred to by
// pointer and never copied: an owner, a sender or an event handler holds the
// address of the one object concerned.
#pragma once

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};
