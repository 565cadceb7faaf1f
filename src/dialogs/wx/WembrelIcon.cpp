/*
 * Builds the program's icon from the XPM image included into this namespace.
 */
#include "WembrelIcon.h"

namespace drevik {

#include "WembrelIcon.xpm"

wxIcon WembrelIcon()
{
    return wxIcon(kWembrelIconXpm);
}

}  // namespace drevik
