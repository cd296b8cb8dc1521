#pragma once

#include "engine/reflect/EnumNames.h"

#include <string_view>

/// The distribution channel the native side reports. The enumerator names are also the text form on the
/// wire, in exact case.
enum class Channel { Null, vivo, huawei, huawei_o, huawei_blank, test, xiaomi, oppo };

template <> struct engine::EnumNames<Channel> {
    static constexpr std::string_view names[] = {"Null",         "vivo", "huawei", "huawei_o",
                                                 "huawei_blank", "test", "xiaomi", "oppo"};
};
