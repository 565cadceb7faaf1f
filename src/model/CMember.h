// One Java method of an interface or dispinterface: a function of the type information (a
// method or one property accessor) or one accessor of a dispinterface property variable. It
// turns the COM name into the Java method name and holds the return value and parameters.
// It keeps no pointer into the type information it was made from.
#pragma once

#include "ParamArray.h"
#include "Platform.h"
#include "SharedText.h"
#include "TypeLib.h"

#include <string_view>

class CParameter;

class CMember : public CObject
{
public:
    // A member from a function (the way interfaces load their functions); the third
    // argument is not used.
    CMember(ITypeInfo* typeInfo, FUNCDESC* funcDesc, void* unused = nullptr);
    // One accessor of a dispinterface property: the getter when get is true, else the setter.
    CMember(ITypeInfo* typeInfo, VARDESC* varDesc, bool get);
    // A member from a function, reading only the first paramCount parameters.
    CMember(ITypeInfo* typeInfo, FUNCDESC* funcDesc, int paramCount);
    CMember();
    ~CMember() override;

    CMember(const CMember&) = delete;
    CMember& operator=(const CMember&) = delete;

    // Name and documentation string of member memid from the type information.
    void LoadDocumentation(ITypeInfo* typeInfo, MEMBERID memid);
    // _NewEnum and get_NewEnum return a java.util.Enumeration.
    void MapNewEnum();

    // Parameter number index of m_arrParams.
    CParameter* GetParam(int index) const { return m_arrParams.GetAt(index); }

    // Java method name; "member" + the MEMBERID in hexadecimal when the type library gives no
    // name.
    drevik::SharedText m_strName;
    drevik::SharedText m_strDoc;
    drevik::SharedText m_strComName;
    MEMBERID m_memid = 0;
    // Vtable slot: the offset in 4-byte pointers, as the type information gives it. (The
    // numbers below are as wide as the counts of the type information they come from, and
    // stand together, so that the member takes no more memory than it needs.)
    short m_nVtblIndex = 0;
    short m_nOmittedParams = 0;
    INVOKEKIND m_invkind = INVOKE_FUNC;
    bool m_bProperty = false;
    CParameter* m_pReturn = nullptr;
    ParamArray m_arrParams;

private:
    // Takes the name and documentation string of member memid that the type information
    // gives as UTF-8.
    void TakeDocumentation(std::string_view name, std::string_view doc, MEMBERID memid);
    static bool IsNewEnumName(std::string_view name);
    // What MapNewEnum does for a member known to be the enumeration (newEnum).
    void MapNewEnum(bool newEnum);
};
