#include "WembrelIcon.h"

#include "WembrelIcon.xpm"

wxIcon WembrelIcon()
{
    return wxIcon(kWembrelIconXpm);
}
