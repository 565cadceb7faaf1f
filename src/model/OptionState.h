// Process-wide generator options that the model and the writers consult. Everything is false
// or empty when the program starts (except g_bParamDirectionWarned, which starts true); the
// generator's constructor gives the options their defaults and SetOption changes them.
// Nothing resets them between generation runs.
#pragma once

#include "Platform.h"

extern bool g_bIDispatchOnly;
extern bool g_bLowerCaseMemberNames;
extern bool g_bAttemptNonDual;
extern bool g_bPromptForTypeLibraries;
extern bool g_bArraysAsObjects;
extern bool g_bDontGenerateDisp;
extern bool g_bDontRenameSameMethods;
extern bool g_bImplementConflictingInterfaces;
extern bool g_bTreatInStarAsIn;
extern bool g_bAwtForOcxs;
extern bool g_bMakeSerializable;
extern bool g_bReuseMethods;
extern bool g_bRenameConflictingInterfaceMethods;
extern bool g_bMakeClsidsPublic;
extern bool g_bGenBeanInfo;
extern bool g_bOmitRestrictedMethods;

// Set while the main dialog drives the generator; not an option.
extern bool g_bInteractiveMode;
// The member loader's one-time warning about parameters without a direction has been shown.
extern bool g_bParamDirectionWarned;

// Prefix (and for names ending in "Proxy", suffix) that resolves Java name clashes.
extern CString g_strClashPrefix;
// Directory of the documentation databases; empty while documentation is off.
extern CString g_strJavadocDir;
// Directory of the key-value mapping file of the documentation layer.
extern CString g_strConfigPath;

bool GetArraysAsObjects();
bool GetAttemptNonDual();
bool GetDontGenerateDisp();
bool GetDontRenameSameMethods();
bool GetLowerCaseMemberNames();
bool GetMakeClsidsPublic();
bool GetMakeSerializable();
void SetLowerCaseMemberNames(bool value);
void SetMakeClsidsPublic(bool value);
void SetMakeSerializable(bool value);
