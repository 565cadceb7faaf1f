// UUID text: 36 characters, lower-case hexadecimal, no braces.
#pragma once

#include "ComBase.h"

using RPC_STATUS = long;
using RPC_CSTR = unsigned char*;
constexpr RPC_STATUS RPC_S_OK = 0;
constexpr RPC_STATUS RPC_S_OUT_OF_MEMORY = 14;
constexpr RPC_STATUS RPC_S_INVALID_STRING_UUID = 1705;

// *text receives a new string freed with RpcStringFreeA.
RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* text);
// Accepts the 36-character form (either case, no braces); a null text gives the nil UUID.
RPC_STATUS UuidFromStringA(RPC_CSTR text, UUID* uuid);
int UuidEqual(const UUID* a, const UUID* b, RPC_STATUS* status);
RPC_STATUS RpcStringFreeA(RPC_CSTR* text);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case, braces) into `out`, which holds
// `max` characters; returns the characters written including the terminating 0, or 0.
int StringFromGUID2(REFGUID guid, LPOLESTR out, int max);
namespace drevik {

// The 36-character lower-case form as narrow text.
std::string UuidText(const GUID& guid);
// Parses "{...}" or the bare 36-character form; false on anything else.
bool ParseGuidText(std::string_view text, GUID& guid);

}  // namespace drevik
