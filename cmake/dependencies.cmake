# The installed libraries. packages.txt lists the Debian packages that provide them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Protobuf REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Makes the target dep::<name> of a pkg-config module.
function(vyr_dependency name module)
  pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${module})
  add_library(dep::${name} ALIAS PkgConfig::${name})
endfunction()

vyr_dependency(bullet bullet)
vyr_dependency(cli CLI11)
vyr_dependency(crypto libcrypto)
vyr_dependency(curl libcurl)
vyr_dependency(fmt fmt)
vyr_dependency(freetype freetype2)
vyr_dependency(gles glesv2)
vyr_dependency(gltf tinygltf)
vyr_dependency(httplib cpp-httplib)
vyr_dependency(jpeg libjpeg)
vyr_dependency(lua lua5.1-c++) # The C++ build: a Lua error runs destructors.
vyr_dependency(openal openal)
vyr_dependency(png libpng)
vyr_dependency(sdl sdl2)
vyr_dependency(sndfile sndfile)
vyr_dependency(sqlite sqlite3)
vyr_dependency(zip libzip)
vyr_dependency(zlib zlib)
