#pragma once
// The callbacks controls hold and the mouse state they pass on.
#include <cstdint>
#include <functional>
#include <initializer_list>

class TComponent;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateElement { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// Keys and mouse buttons held, and whether the press is the second of a
// double click.
class TShiftState {
public:
    TShiftState() = default;
    TShiftState(std::initializer_list<TShiftStateElement> elements) {
        for (TShiftStateElement element : elements) {
            Include(element);
        }
    }
    bool Contains(TShiftStateElement element) const { return (bits_ & Bit(element)) != 0; }
    TShiftState& Include(TShiftStateElement element) {
        bits_ |= Bit(element);
        return *this;
    }
    friend bool operator==(const TShiftState&, const TShiftState&) = default;

private:
    static std::uint8_t Bit(TShiftStateElement element) {
        return static_cast<std::uint8_t>(1u << element);
    }
    std::uint8_t bits_ = 0;
};

using TNotifyEvent = std::function<void(TComponent* Sender)>;
using TMouseEvent =
    std::function<void(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TComponent* Sender, TShiftState Shift, int X, int Y)>;
