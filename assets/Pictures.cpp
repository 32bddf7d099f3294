/*
 * Builds Qt resource paths for the program's pictures; nothing here opens a file or checks that
 * one exists.
 */
#include "Pictures.h"

namespace Pictures {

QString IconPath() {
    return QStringLiteral(":/pictures/dodev.png");
}

QString MenuPicturePath(int index) {
    // Valid indexes run from 0 to 5, so 5 gives ":/pictures/menu5.png" and 6 an empty string.
    if (index < 0 || index >= MenuPictureCount) {
        return {};
    }
    return QStringLiteral(":/pictures/menu%1.png").arg(index);
}

QString AnimationPath() {
    return QStringLiteral(":/pictures/animation.gif");
}

} // namespace Pictures
