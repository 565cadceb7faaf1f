// Everything of the platform stand-ins in one include.
#pragma once

#include "ComBase.h"
#include "CString.h"
#include "Collections.h"
#include "DateText.h"
#include "FileSystem.h"
#include "MessageBox.h"
#include "Registry.h"
#include "ResourceModule.h"
#include "StdioFile.h"
#include "Uuid.h"
