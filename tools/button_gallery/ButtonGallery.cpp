// Draws each button of ButtonComps in each of its looks into one PNG,
// enlarged four times so that single pixels show:
//   button_gallery gallery.png [gallery-2x.png]
// The second sheet, when named, shows the same looks as the buttons draw them
// on a screen of device pixel ratio 2, pixel for pixel, not enlarged.
#include "ButtonComps/ButtonComps.h"
#include "platform/graphics/qt/QtImage.h"
#include "platform/gui/Forms.h"
#include "platform/gui/qt/QtGraphicControl.h"
#include "platform/gui/qt/QtPeer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Zoom = 4;
constexpr int DeviceRatio = 2;
constexpr int LabelWidth = 300;
constexpr int Gap = 28;
const QColor MatColour(150, 170, 200); // the light bevel would vanish on a light page

// The handlers the platform calls, callable here to draw each look.
template <class Button> class Shown : public Button {
public:
    using Button::Button;
    using Button::CMMouseEnter;
    using Button::CMMouseLeave;
    using Button::MouseDown;
    using Button::Paint;
};

struct Cell {
    std::string look;
    QImage image;  // in the button's own pixels
    QImage device; // at the screen's resolution; null at a ratio of 1
};

Cell Drawn(const std::string& look, const TGraphicControl& button) {
    return {look, ControlImage(button).copy(), DeviceImage(button).copy()};
}

struct Row {
    std::string label;
    std::vector<Cell> cells;
};

// The looks of a button with hover and pressed looks, each drawn the way the
// pointer brings it: resting, hover, pressed after hover, leave after hover.
template <class Button>
Row HoverButtonRow(TForm& form, const std::string& label,
                   const std::function<void(Shown<Button>&)>& setUp) {
    Shown<Button> button(&form);
    setUp(button);
    Row row{label, {}};
    button.Paint();
    row.cells.push_back(Drawn("Resting", button));
    button.CMMouseEnter();
    row.cells.push_back(Drawn("Hover", button));
    button.MouseDown(mbLeft, {ssLeft}, 5, 5);
    row.cells.push_back(Drawn("Pressed", button));
    button.CMMouseEnter();
    button.CMMouseLeave();
    row.cells.push_back(Drawn("Leave", button));
    return row;
}

Row AOLButtonRow(TForm& form, const std::string& label, const std::string& caption) {
    Shown<TAOLButton> button(&form);
    button.SetCaption(caption);
    Row row{label, {}};
    button.Paint();
    row.cells.push_back(Drawn("Resting", button));
    button.MouseDown(mbLeft, {ssLeft}, 5, 5);
    row.cells.push_back(Drawn("Pressed", button));
    return row;
}

// A 16 x 16 chain link on magenta, the see-through colour.
void DrawLinkGlyph(TBitmap& glyph) {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0, 64, 160), 2));
    painter.drawRoundedRect(QRect(1, 5, 8, 5), 2, 2);
    painter.drawRoundedRect(QRect(6, 6, 8, 5), 2, 2);
    painter.end();
    SetQImage(glyph, picture);
}

// The logical image enlarged `Zoom` times, pixel for pixel.
QImage Enlarged(const Cell& cell) {
    return cell.image.scaled(cell.image.size() * Zoom, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
}

// The device image as its pixels are, to be drawn one for one.
QImage AsDrawn(const Cell& cell) {
    QImage device = cell.device;
    device.setDevicePixelRatio(1);
    return device;
}

// One sheet: a label per row, each look's picture on a mat `mat` wide.
QImage Compose(const std::vector<Row>& rows, const QColor& background,
               const std::function<QImage(const Cell&)>& picture, int mat) {
    int cellWidth = 0;
    int height = Gap;
    size_t columns = 0;
    for (const Row& row : rows) {
        int rowHeight = 0;
        for (const Cell& cell : row.cells) {
            const QImage shown = picture(cell);
            cellWidth = std::max(cellWidth, shown.width() + 2 * mat);
            rowHeight = std::max(rowHeight, shown.height() + 2 * mat);
        }
        columns = std::max(columns, row.cells.size());
        height += rowHeight + Gap;
    }
    QImage sheet(LabelWidth + static_cast<int>(columns) * (cellWidth + Gap), height,
                 QImage::Format_RGB32);
    sheet.fill(background);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(16);
    // Hinted alike whether or not the screen is scaled (Qt would drop it on a
    // scaled one): the first sheet stays the same with or without the second.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = Gap;
    for (const Row& row : rows) {
        int rowHeight = 0;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const QImage shown = picture(row.cells[i]);
            const int x = LabelWidth + static_cast<int>(i) * (cellWidth + Gap);
            painter.drawText(x, y - 6, QString::fromStdString(row.cells[i].look));
            painter.fillRect(x, y, shown.width() + 2 * mat, shown.height() + 2 * mat, MatColour);
            painter.drawImage(x + mat, y + mat, shown);
            rowHeight = std::max(rowHeight, shown.height() + 2 * mat);
        }
        painter.drawText(QRect(8, y, LabelWidth - 16, rowHeight),
                         Qt::AlignVCenter | Qt::TextWordWrap, QString::fromStdString(row.label));
        y += rowHeight + Gap;
    }
    return sheet;
}

bool Save(const QImage& sheet, const QString& output) {
    if (!sheet.save(output, "PNG")) {
        std::fprintf(stderr, "button_gallery: cannot write %s\n", output.toLocal8Bit().constData());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The second sheet wants the buttons on a screen of ratio 2; the first
    // shows their own pixels, which do not depend on the screen.
    if (argc > 2) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(DeviceRatio));
    }
    QApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "gallery.png";
    const QString deviceOutput = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    TForm form;
    const qreal ratio = WidgetOf(form)->devicePixelRatioF();
    if (!deviceOutput.isEmpty() && ratio != DeviceRatio) {
        std::fprintf(stderr, "button_gallery: the screen's device pixel ratio is %g, not %d\n",
                     ratio, DeviceRatio);
        return 1;
    }
    TBitmap glyph;
    DrawLinkGlyph(glyph);
    std::vector<Row> rows;
    rows.push_back(HoverButtonRow<TEncartaButton>(form, "TEncartaButton\n\"Ajouter\"",
                                                  [](auto& b) { b.SetCaption("Ajouter"); }));
    rows.push_back(HoverButtonRow<TEncartaButton>(form, "TEncartaButton\n\"Tester le Lien\"",
                                                  [](auto& b) { b.SetCaption("Tester le Lien"); }));
    rows.push_back(
        HoverButtonRow<TEncartaButton>(form, "TEncartaButton\nglyph and caption", [&](auto& b) {
            b.SetGlyph(&glyph);
            b.SetCaption("Lien");
        }));
    rows.push_back(
        HoverButtonRow<TEncartaButton>(form, "TEncartaButton\nglyph alone", [&](auto& b) {
            b.SetGlyph(&glyph);
            b.SetShowCaption(false);
        }));
    const std::string effacer = "Tout effa\xE7"
                                "er";
    rows.push_back(HoverButtonRow<TSelButton>(form, "TSelButton\nleft (defaults)",
                                              [&](auto& b) { b.SetCaption(effacer); }));
    rows.push_back(
        HoverButtonRow<TSelButton>(form, "TSelButton\ncentred, Arial 11 px black", [&](auto& b) {
            b.Font().SetColor(clBlack);
            b.SetCaption(effacer);
            b.SetAlignment(taCenter);
        }));
    rows.push_back(
        HoverButtonRow<TSelButton>(form, "TSelButton\nright, BorderWidth 2", [&](auto& b) {
            b.SetCaption(effacer);
            b.SetAlignment(taRightJustify);
            b.SetBorderWidth(2);
        }));
    rows.push_back(AOLButtonRow(form, "TAOLButton\n\"Ok\"", "Ok"));
    rows.push_back(AOLButtonRow(form, "TAOLButton\n\"Annuler\"", "Annuler"));

    const QColor page = QApplication::palette().color(QPalette::Window);
    if (!Save(Compose(rows, page, Enlarged, 2 * Zoom), output)) {
        return 1;
    }
    if (!deviceOutput.isEmpty() &&
        !Save(Compose(rows, page, AsDrawn, 2 * DeviceRatio), deviceOutput)) {
        return 1;
    }
    return 0;
}
