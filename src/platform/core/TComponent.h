#pragma once
// What the program's components share: a name and the designer state.
#include <string>

class TComponent {
public:
    TComponent() = default;
    virtual ~TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string Name;

    // True while the component sits in a form designer: property writes are
    // stored but act on nothing.
    bool IsDesigning() const { return designing_; }
    void SetDesigning(bool designing) { designing_ = designing; }

private:
    bool designing_ = false;
};
