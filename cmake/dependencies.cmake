# Every dependency is a Debian package; ./run and ./test install what is missing.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(HM_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(HM_LZ4 REQUIRED IMPORTED_TARGET liblz4)
pkg_check_modules(HM_PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(HM_ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(HM_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(HM_OPENSSL REQUIRED IMPORTED_TARGET openssl)

find_path(HM_RAPIDXML_INCLUDE rapidxml/rapidxml.hpp REQUIRED)
find_path(HM_ASIO_INCLUDE asio.hpp REQUIRED)

add_library(hm::sqlite3 ALIAS PkgConfig::HM_SQLITE3)
add_library(hm::lz4 ALIAS PkgConfig::HM_LZ4)
add_library(hm::png ALIAS PkgConfig::HM_PNG)
add_library(hm::zlib ALIAS PkgConfig::HM_ZLIB)

add_library(hm_httplib INTERFACE)
target_link_libraries(hm_httplib INTERFACE PkgConfig::HM_HTTPLIB PkgConfig::HM_OPENSSL)
add_library(hm::httplib ALIAS hm_httplib)

add_library(hm_rapidxml INTERFACE)
target_include_directories(hm_rapidxml SYSTEM INTERFACE ${HM_RAPIDXML_INCLUDE})
add_library(hm::rapidxml ALIAS hm_rapidxml)

add_library(hm_asio INTERFACE)
target_include_directories(hm_asio SYSTEM INTERFACE ${HM_ASIO_INCLUDE})
target_compile_definitions(hm_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(hm_asio INTERFACE Threads::Threads)
add_library(hm::asio ALIAS hm_asio)
