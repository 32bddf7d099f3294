// The buttons on a scaled screen: drawn at the screen's resolution, their
// edges on whole device pixels and their captions as sharp as Qt's own text.
// Run once per scale factor (QT_SCALE_FACTOR) on two offscreen screens, the
// second of twice the first one's ratio.
#include "ButtonComps/ButtonComps.h"
#include "DeviceGrid.h"
#include "platform/graphics/qt/QtImage.h"
#include "platform/gui/Forms.h"
#include "platform/gui/StdCtrls.h"
#include "platform/gui/qt/QtGraphicControl.h"
#include "platform/gui/qt/QtPeer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// The handlers the platform calls, callable here to draw a look.
template <class Button> class Exposed : public Button {
public:
    using Button::Button;
    using Button::CMMouseEnter;
    using Button::Paint;
};

struct ButtonCase {
    const char* name;
    // Puts the button on `parent` at (11, 9).
    std::function<TGraphicControl*(TWinControl& parent)> make;
    // Draws a look with a caption and edges or bevels, as the platform's
    // notification would.
    std::function<void(TGraphicControl& button)> drawLook;
    TColor face; // the face colour of that look
    friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
};

template <class Button> Exposed<Button>* Placed(TWinControl& parent) {
    auto* button = new Exposed<Button>(&parent);
    button->SetBounds(11, 9, button->Width(), button->Height());
    return button;
}

template <class Button> Exposed<Button>& As(TGraphicControl& button) {
    return static_cast<Exposed<Button>&>(button);
}

const ButtonCase Cases[] = {
    {"EncartaHover",
     [](TWinControl& parent) -> TGraphicControl* {
         auto* button = Placed<TEncartaButton>(parent);
         button->SetCaption("Ajouter");
         return button;
     },
     [](TGraphicControl& button) { As<TEncartaButton>(button).CMMouseEnter(); }, // raised bevel
     704216},
    {"SelHover",
     [](TWinControl& parent) -> TGraphicControl* {
         auto* button = Placed<TSelButton>(parent);
         button->SetCaption("Tout effa\xE7"
                            "er");
         button->SetAlignment(taCenter);
         button->SetBorderWidth(2);
         return button;
     },
     [](TGraphicControl& button) { As<TSelButton>(button).CMMouseEnter(); }, 10795396},
    {"AOLResting",
     [](TWinControl& parent) -> TGraphicControl* {
         auto* button = Placed<TAOLButton>(parent);
         button->SetCaption("Annuler");
         return button;
     },
     [](TGraphicControl& button) { As<TAOLButton>(button).Paint(); }, // light and dark edges
     10840372},
};

double ScaleFactor() {
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

// A shown window with the button on a panel, so that its place on the window
// (14, 13) puts its edges between device pixels at fractional ratios.
class ScaledButton : public testing::TestWithParam<ButtonCase> {
protected:
    void SetUp() override {
        form.SetClientSize(160, 60);
        panel.SetBounds(3, 4, 150, 50);
        button = GetParam().make(panel);
        form.ShowWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
        QCoreApplication::processEvents();
        GetParam().drawLook(*button);
        ratio = WidgetOf(*button)->devicePixelRatioF();
        origin = WidgetOf(*button)->mapTo(Window(), QPoint(0, 0));
        ASSERT_DOUBLE_EQ(ratio, ScaleFactor());
    }

    // The device pixels the button covers on the window, in its device image.
    QSize DeviceSize() const {
        return {DeviceEdgeOf(button->Width(), origin.x(), ratio),
                DeviceEdgeOf(button->Height(), origin.y(), ratio)};
    }
    // What the window shows of the button, at the screen's resolution. Its
    // drawing is still to be shown, so the grab paints no resting look.
    QImage Shown() {
        const QImage window = Window()->grab().toImage();
        return window.copy(
            QRect(QPoint(std::lround(origin.x() * ratio), std::lround(origin.y() * ratio)),
                  DeviceSize()));
    }
    int LogicalX(int deviceX) const { return LogicalPixelOf(deviceX, origin.x(), ratio); }
    int LogicalY(int deviceY) const { return LogicalPixelOf(deviceY, origin.y(), ratio); }

    QWidget* Window() const { return WidgetOf(form); }

    TForm form;
    TPanel panel{&form};
    TGraphicControl* button = nullptr; // owned by the panel
    double ratio = 1;
    QPoint origin;
};

// The two outer rows and columns on each side hold the outlines, frames,
// bevels and edges: every device pixel there shows exactly the colour of its
// logical pixel, so nothing is blended, cut or shifted.
TEST_P(ScaledButton, EdgesCoverWholeDevicePixelsOnTheWindow) {
    const QImage shown = Shown();
    EXPECT_EQ(DeviceImage(*button).size(), DeviceSize());
    EXPECT_DOUBLE_EQ(DeviceImage(*button).devicePixelRatio(), ratio);
    ASSERT_EQ(shown.size(), DeviceSize());

    const QImage& logical = ControlImage(*button);
    const auto onEdge = [](int at, int length) { return at < 2 || at >= length - 2; };
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const int ly = LogicalY(y);
        for (int x = 0; x < shown.width(); ++x) {
            const int lx = LogicalX(x);
            if (!onEdge(lx, logical.width()) && !onEdge(ly, logical.height())) {
                continue;
            }
            if (shown.pixel(x, y) != logical.pixel(lx, ly) && ++wrong <= 5) {
                ADD_FAILURE() << "device " << x << "," << y << " of logical " << lx << "," << ly;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Pixels of the caption: those that differ from the face inside the edges.
QRect InkBounds(const QImage& image, QRgb face, const QRect& inside) {
    QRect bounds;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixel(x, y) != face) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// The caption lies where the logical one does, scaled, and has details finer
// than a logical pixel: it was drawn at the screen's resolution, not widened.
TEST_P(ScaledButton, CaptionIsDrawnAtTheScreensResolution) {
    const QImage shown = Shown();
    const QImage& logical = ControlImage(*button);
    const QRgb face = ColorToQColor(GetParam().face).rgb();
    const QRect logicalInk = InkBounds(logical, face, logical.rect().adjusted(3, 3, -3, -3));
    ASSERT_FALSE(logicalInk.isEmpty());
    const QRect inside(
        QPoint(DeviceEdgeOf(3, origin.x(), ratio), DeviceEdgeOf(3, origin.y(), ratio)),
        QPoint(DeviceEdgeOf(logical.width() - 3, origin.x(), ratio) - 1,
               DeviceEdgeOf(logical.height() - 3, origin.y(), ratio) - 1));
    const QRect ink = InkBounds(shown, face, inside);

    const QRect scaled(QPoint(DeviceEdgeOf(logicalInk.left(), origin.x(), ratio),
                              DeviceEdgeOf(logicalInk.top(), origin.y(), ratio)),
                       QPoint(DeviceEdgeOf(logicalInk.right() + 1, origin.x(), ratio) - 1,
                              DeviceEdgeOf(logicalInk.bottom() + 1, origin.y(), ratio) - 1));
    const int slack = static_cast<int>(std::ceil(ratio)); // hinting differs with the size
    EXPECT_NEAR(ink.left(), scaled.left(), slack);
    EXPECT_NEAR(ink.right(), scaled.right(), slack);
    EXPECT_NEAR(ink.top(), scaled.top(), slack);
    EXPECT_NEAR(ink.bottom(), scaled.bottom(), slack);

    // A widened image holds one colour over each logical pixel's device pixels.
    int mixed = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const bool sameBlock = x > ink.left() && LogicalX(x - 1) == LogicalX(x);
            if (sameBlock && shown.pixel(x - 1, y) != shown.pixel(x, y)) {
                ++mixed;
            }
        }
    }
    EXPECT_GT(mixed, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ScaledButton, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Moved to a screen of another ratio, the button draws its resting look again
// at the new resolution, whatever look it showed before.
TEST(ScaledScreens, MovingToAnotherRatioDrawsTheRestingLookAtIt) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    TForm form;
    form.SetClientSize(120, 40);
    auto* button = Placed<TEncartaButton>(form);
    form.ShowWindow();
    QWidget* window = WidgetOf(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    button->CMMouseEnter();
    const auto face = [&] {
        const QImage& device = DeviceImage(*button);
        return ColorFromQColor(device.pixelColor(device.width() / 2, 4));
    };
    ASSERT_EQ(face(), 704216); // the hover look

    window->windowHandle()->setScreen(screens[1]);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return DeviceImage(*button).devicePixelRatio() == 2 * ScaleFactor(); }));
    QCoreApplication::processEvents();

    const QImage device = DeviceImage(*button);
    EXPECT_EQ(device.size(),
              QSize(std::lround(86 * 2 * ScaleFactor()), std::lround(22 * 2 * ScaleFactor())));
    const TColor restingFace = ColorToRGB(clBtnFace);
    EXPECT_EQ(face(), restingFace);
    EXPECT_EQ(ColorFromQColor(ControlImage(*button).pixelColor(43, 2)), restingFace);
}

} // namespace
