#include "ShownText.h"

#include "AnsiQt.h"

#include <QStringDecoder>

QString ShownText(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError()) {
        return decoded;
    }
    return ToQString(bytes);
}
