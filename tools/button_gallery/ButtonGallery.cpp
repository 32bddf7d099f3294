// Draws each button of ButtonComps in each of its looks, enlarged four times
// so that single pixels show, into one PNG.
#include "ButtonComps/ButtonComps.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Zoom = 4;
constexpr int LabelWidth = 300;
constexpr int Gap = 28;
constexpr int Mat = 2 * Zoom; // the light bevel would vanish on a light page
const QColor MatColour(150, 170, 200);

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
    QImage image;
};

struct Row {
    std::string label;
    std::vector<Cell> cells;
};

// The looks of a button with hover and pressed looks, each drawn the way the
// pointer brings it: resting, hover, pressed after hover, leave after hover.
template <class Button>
Row HoverButtonRow(QWidget& form, const std::string& label,
                   const std::function<void(Shown<Button>&)>& setUp) {
    Shown<Button> button(&form);
    setUp(button);
    Row row{label, {}};
    button.Paint();
    row.cells.push_back({"Resting", button.Image().copy()});
    button.CMMouseEnter();
    row.cells.push_back({"Hover", button.Image().copy()});
    button.MouseDown(mbLeft, {ssLeft}, 5, 5);
    row.cells.push_back({"Pressed", button.Image().copy()});
    button.CMMouseEnter();
    button.CMMouseLeave();
    row.cells.push_back({"Leave", button.Image().copy()});
    return row;
}

Row AOLButtonRow(QWidget& form, const std::string& label, const std::string& caption) {
    Shown<TAOLButton> button(&form);
    button.SetCaption(caption);
    Row row{label, {}};
    button.Paint();
    row.cells.push_back({"Resting", button.Image().copy()});
    button.MouseDown(mbLeft, {ssLeft}, 5, 5);
    row.cells.push_back({"Pressed", button.Image().copy()});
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
    glyph.SetImage(picture);
}

QImage Compose(const std::vector<Row>& rows, const QColor& background) {
    int cellWidth = 0;
    int height = Gap;
    size_t columns = 0;
    for (const Row& row : rows) {
        int rowHeight = 0;
        for (const Cell& cell : row.cells) {
            cellWidth = std::max(cellWidth, cell.image.width() * Zoom + 2 * Mat);
            rowHeight = std::max(rowHeight, cell.image.height() * Zoom + 2 * Mat);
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
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = Gap;
    for (const Row& row : rows) {
        int rowHeight = 0;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const QImage& image = row.cells[i].image;
            const QImage large =
                image.scaled(image.size() * Zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            const int x = LabelWidth + static_cast<int>(i) * (cellWidth + Gap);
            painter.drawText(x, y - 6, QString::fromStdString(row.cells[i].look));
            painter.fillRect(x, y, large.width() + 2 * Mat, large.height() + 2 * Mat, MatColour);
            painter.drawImage(x + Mat, y + Mat, large);
            rowHeight = std::max(rowHeight, large.height() + 2 * Mat);
        }
        painter.drawText(QRect(8, y, LabelWidth - 16, rowHeight),
                         Qt::AlignVCenter | Qt::TextWordWrap, QString::fromStdString(row.label));
        y += rowHeight + Gap;
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "gallery.png";

    QWidget form;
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

    const QImage sheet = Compose(rows, QApplication::palette().color(QPalette::Window));
    if (!sheet.save(output, "PNG")) {
        std::fprintf(stderr, "button_gallery: cannot write %s\n", output.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
