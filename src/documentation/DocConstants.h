// Vocabulary that the documentation layer and the generator share. Only the names that code
// reads today are defined; the rest joins with the documentation layer.
#pragma once

#include "Platform.h"

// File names of the three documentation databases, looked for in the GenerateJavadoc folder.
static const CString MAIN_DOC_MDB = "Kelpo.mdb";
static const CString SECOND_DOC_MDB = "KelpoControls.mdb";
static const CString THIRD_DOC_MDB = "KelpoServer.mdb";
// Custom Javadoc tag of the generated files.
static const CString JAVADOC_CUSTOM_TAG = "@kelpundoc";
