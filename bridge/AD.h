/*
 * Holds the native method names as compile-time text, with a helper that derives a test name from
 * a plain one. The bridge passes these strings on as the method to call, so respelling one here
 * changes which method is asked for.
 */
#pragma once

#include <string>
#include <string_view>

/// The names of the native side's methods that the bridge calls.
struct AD {
    AD() = delete;

    static constexpr std::string_view Interstitial = "ADInterstitial";
    static constexpr std::string_view Video = "ADShowVideo";
    static constexpr std::string_view NativeNt = "ADShowNativeNt";
    static constexpr std::string_view Native = "ADShowNative";
    static constexpr std::string_view iconNative = "showIconNavtive";
    static constexpr std::string_view HideNative = "ADHideNative";
    static constexpr std::string_view Quit = "ADShowQuit";
    static constexpr std::string_view MoreExciting = "ADShowMoreExciting";
    static constexpr std::string_view Yscl = "YinSiZhengCe";
    static constexpr std::string_view Alert = "ADShowAlert";
    static constexpr std::string_view Toast = "ADShowTost";
    // These three equal testForm of Native, Interstitial and Video. AdvertisingSystem compares the
    // derived name with TestVideo, so a test video request keeps its callback only while the two
    // spellings agree.
    static constexpr std::string_view TestNative = "TestADShowNative";
    static constexpr std::string_view TestInterstitial = "TestADInterstitial";
    static constexpr std::string_view TestVideo = "TestADShowVideo";
    static constexpr std::string_view Ready = "onReady";
    static constexpr std::string_view ChannelInfo = "onChannelInfo";

    /// The test form of a name: "Test" directly followed by it.
    static std::string testForm(std::string_view name);
};
