/*
 * Storage for the generator's options, as plain globals with static initial values and no locking.
 * The getters and setters are thin accessors over those same variables, so assigning
 * g_bMakeSerializable directly and calling SetMakeSerializable change one flag. Only three options
 * have setters here; the others are written through their globals.
 */
#include "OptionState.h"

bool g_bIDispatchOnly = false;
bool g_bLowerCaseMemberNames = false;
bool g_bAttemptNonDual = false;
bool g_bPromptForTypeLibraries = false;
bool g_bArraysAsObjects = false;
bool g_bDontGenerateDisp = false;
bool g_bDontRenameSameMethods = false;
bool g_bImplementConflictingInterfaces = false;
bool g_bTreatInStarAsIn = false;
bool g_bAwtForOcxs = false;
bool g_bMakeSerializable = false;
bool g_bReuseMethods = false;
bool g_bRenameConflictingInterfaceMethods = false;
bool g_bMakeClsidsPublic = false;
bool g_bGenBeanInfo = false;
bool g_bOmitRestrictedMethods = false;

bool g_bInteractiveMode = false;
bool g_bParamDirectionWarned = true;

// These start empty; no default text is set here.
CString g_strClashPrefix;
CString g_strJavadocDir;
CString g_strConfigPath;

bool GetArraysAsObjects()
{
    return g_bArraysAsObjects;
}
bool GetAttemptNonDual()
{
    return g_bAttemptNonDual;
}
bool GetDontGenerateDisp()
{
    return g_bDontGenerateDisp;
}
bool GetDontRenameSameMethods()
{
    return g_bDontRenameSameMethods;
}
bool GetLowerCaseMemberNames()
{
    return g_bLowerCaseMemberNames;
}
bool GetMakeClsidsPublic()
{
    return g_bMakeClsidsPublic;
}
bool GetMakeSerializable()
{
    return g_bMakeSerializable;
}
void SetLowerCaseMemberNames(bool value)
{
    g_bLowerCaseMemberNames = value;
}
void SetMakeClsidsPublic(bool value)
{
    g_bMakeClsidsPublic = value;
}
void SetMakeSerializable(bool value)
{
    g_bMakeSerializable = value;
}
