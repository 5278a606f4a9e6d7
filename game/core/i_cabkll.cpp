/*
 * Makes both SDK tools forget a requester that is being destroyed.
 */
#include "game/core/i_cabkll.h"

#include "game/core/sdk_api_tool_class.h"
#include "game/core/sdk_inter_face_tool.h"

iCabkll::~iCabkll() {
    SDKInterFaceTool::ForgetRequester(this);
    SDKApiToolClass::ForgetRequester(this);
}
