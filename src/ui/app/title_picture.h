#pragma once

#include <QPixmap>

namespace tarvil {

// The program's 900 x 600 title picture, shown by the splash and the about box.
QPixmap TitlePicture();

}  // namespace tarvil
