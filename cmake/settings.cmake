# Build settings: the cipher key and every outside address. They are compiled into
# src/app/settings.cpp through a generated header; the host may override addresses.
set(HM_CIPHER_KEY "kh1t7zengyc302a0ge9kf59l87877ihojesoaaa8ojqpc1rni65cj479sq2s9iotftguwbxanyi5matj3184m4hebprmoy7i10lgtv36d8x72rgvwyoaxehv46srqk50c86dwqs0blhharcpznvuhgbziqtj7tj9p3d01qmmv951p2c4ds5lmhd9768adkhtccj52s1vipw"
    CACHE STRING "Save and data-file cipher key: 203 lower-case letters and digits")
set(HM_WEB_SERVER "https://play.hollowmere.example/" CACHE STRING "Base address of the game's web server (ends in /)")
set(HM_LOGIN_HOST "login.hollowmere.example" CACHE STRING "Host name of the login server")
set(HM_LOGIN_PORT "7000" CACHE STRING "TCP port of the login server")
set(HM_PAGE_FACEBOOK "https://www.facebook.com/hollowmere.game" CACHE STRING "FacebookLike page")
set(HM_PAGE_FACEBOOK_APP "fb://page/hollowmere.game" CACHE STRING "FacebookLike app link")
set(HM_PAGE_INSTAGRAM "https://www.instagram.com/hollowmere.game" CACHE STRING "InstagramLike page")
set(HM_PAGE_INSTAGRAM_APP "instagram://user?username=hollowmere.game" CACHE STRING "InstagramLike app link")
set(HM_PAGE_PRIVACY "https://www.hollowmere.example/privacy" CACHE STRING "PrivacyPolicy page")
set(HM_PAGE_DISCORD "https://discord.gg/hollowmere" CACHE STRING "LaunchDiscord invitation")
set(HM_PAGE_DEVELOPER "https://play.google.com/store/apps/dev?id=hollowmere" CACHE STRING "Launchgame1 store page")
set(HM_PAGE_RATE "market://details?id=com.vantorel.hollowmere" CACHE STRING "Rate store page")

string(LENGTH "${HM_CIPHER_KEY}" hm_key_length)
if(NOT hm_key_length EQUAL 203 OR NOT HM_CIPHER_KEY MATCHES "^[a-z0-9]+$")
  message(FATAL_ERROR "HM_CIPHER_KEY must be 203 lower-case letters and digits")
endif()

set(HM_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/settings_values.h.in ${HM_GENERATED_DIR}/settings_values.h @ONLY)
