# Settings fixed at build time. Secrets and identifiers live here, never as literals in code;
# override any of them with -DNAME=value. They reach the code through one generated header,
# "BuildSettings.h". Nothing logs a secret.
set(VN_CIPHER_KEY "Nq4-wile!Rz8" CACHE STRING "Key of the saved-data cipher")
set(VN_PLUME_ENDPOINT "https://plume.velvetnote.example/plume/post/post_android.php"
    CACHE STRING "Device registration endpoint")
set(VN_PLUME_USER "admin" CACHE STRING "User name of the registration service's Basic credentials")
set(VN_PLUME_PASSWORD "Kd8uFe3J" CACHE STRING "Password of the registration service's Basic credentials")
set(VN_ADS_APP_ID "1000001" CACHE STRING "Ad-network application identifier")
set(VN_ADS_INTERSTITIAL_VIDEO_UNIT "2000001" CACHE STRING "Ad-network interstitial video unit identifier")
set(VN_ADS_REWARDED_VIDEO_UNIT "2000002" CACHE STRING "Ad-network rewarded video unit identifier")
set(VN_SUPPORT_MAIL "support@velvetnote.example" CACHE STRING "Support desk e-mail address")
set(VN_STORE_PAGE_CHINA "https://store.velvetnote.example/cn/velvetnote" CACHE STRING "Store page for the Chinese-market release")
set(VN_STORE_HOST "https://play.google.com" CACHE STRING "Platform store whose /store/apps/details page lists the game")
set(VN_TIME_SERVER "" CACHE STRING "Time server URL answering a GET with a timestamp; empty uses the device clock")
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
