// Settings of a build, fixed once in its configuration (cmake -DMINIMART_STORE_ID=...), for every part that
// needs them: one store id for the ad service and the rate-us link, so the two can't disagree.
#pragma once

#ifndef MINIMART_STORE_ID
#define MINIMART_STORE_ID "org.minimart.game"
#endif

namespace build {
inline constexpr const char* storeId = MINIMART_STORE_ID;
}
