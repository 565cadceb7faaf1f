// The program's icon: a library tile with the Java "J".
#pragma once

#include <wx/icon.h>

namespace drevik {

wxIcon WembrelIcon();

}  // namespace drevik
