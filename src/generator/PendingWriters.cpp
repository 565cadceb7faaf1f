// Writers that write nothing yet, so that the driver runs end to end before the interface and
// coclass writers land. They are weak definitions: a real writer replaces its stand-in at link
// time, and whoever lands one deletes the stand-in here.
#include "CDrevikerator.h"

__attribute__((weak)) void CDrevikerator::WriteCoClass(CClass*, CString&, CLibrary&)
{
}
