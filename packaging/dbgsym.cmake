# Run by CPack after it has installed the files into its staging folder and
# before it builds the package (CPACK_PRE_BUILD_SCRIPTS).
#
# Splits the debug information off the programs, as Debian's own packages
# do: each program is stripped in the staging folder, and its debug
# information, compressed, goes to /usr/lib/debug/.build-id/<xx>/<rest>.debug
# of the package tcerj-dbgsym, written beside tcerj's package. gdb finds it
# by the program's build id, so a crash of the shipped build can be read.
# (CPack's own debug package lists absolute paths in its md5sums and has no
# copyright, which dpkg's tools and lintian refuse.)

foreach(programa IN ITEMS objcopy strip readelf dpkg-deb dpkg)
  string(REPLACE "-" "_" variavel "${programa}")
  find_program(${variavel}_exe ${programa} REQUIRED)
endforeach()

set(raiz "${CPACK_TEMPORARY_DIRECTORY}")
set(pacote "${CPACK_PACKAGE_NAME}-dbgsym")
set(dbg "${CPACK_TOPLEVEL_DIRECTORY}/${pacote}")
file(REMOVE_RECURSE "${dbg}")
execute_process(COMMAND ${dpkg_exe} --print-architecture OUTPUT_VARIABLE arquitetura
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

file(GLOB programas "${raiz}/usr/bin/*")
list(SORT programas)
set(build_ids)
foreach(arquivo IN LISTS programas)
  execute_process(COMMAND ${readelf_exe} -n "${arquivo}" OUTPUT_VARIABLE notas COMMAND_ERROR_IS_FATAL ANY)
  if(NOT notas MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${arquivo} has no build id: the debug package could not be matched to it")
  endif()
  set(debug "${dbg}/usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
  list(APPEND build_ids "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  get_filename_component(pasta "${debug}" DIRECTORY)
  file(MAKE_DIRECTORY "${pasta}")
  execute_process(COMMAND ${objcopy_exe} --only-keep-debug --compress-debug-sections=zlib "${arquivo}" "${debug}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD "${debug}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  execute_process(COMMAND ${strip_exe} --remove-section=.comment --remove-section=.note "${arquivo}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${objcopy_exe} "--add-gnu-debuglink=${debug}" "${arquivo}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT build_ids)
  message(FATAL_ERROR "no program in ${raiz}/usr/bin")
endif()

# The copyright and changelog are tcerj's, which this package depends on at
# the same version.
file(MAKE_DIRECTORY "${dbg}/usr/share/doc")
file(CREATE_LINK "${CPACK_PACKAGE_NAME}" "${dbg}/usr/share/doc/${pacote}" SYMBOLIC)

file(GLOB_RECURSE conteudo LIST_DIRECTORIES false RELATIVE "${dbg}" "${dbg}/usr/*")
list(SORT conteudo)
set(md5sums "")
set(tamanho 0)
foreach(f IN LISTS conteudo)
  if(NOT IS_SYMLINK "${dbg}/${f}")
    file(MD5 "${dbg}/${f}" soma)
    string(APPEND md5sums "${soma}  ${f}\n")
    file(SIZE "${dbg}/${f}" bytes)
    math(EXPR tamanho "${tamanho} + (${bytes} + 1023) / 1024")
  endif()
endforeach()
list(JOIN build_ids " " build_ids)
file(MAKE_DIRECTORY "${dbg}/DEBIAN")
file(WRITE "${dbg}/DEBIAN/md5sums" "${md5sums}")
file(WRITE "${dbg}/DEBIAN/control"
"Package: ${pacote}
Source: ${CPACK_PACKAGE_NAME}
Version: ${CPACK_PACKAGE_VERSION}
Architecture: ${arquitetura}
Maintainer: ${CPACK_PACKAGE_CONTACT}
Installed-Size: ${tamanho}
Depends: ${CPACK_PACKAGE_NAME} (= ${CPACK_PACKAGE_VERSION})
Section: debug
Priority: optional
Auto-Built-Package: debug-symbols
Build-Ids: ${build_ids}
Description: informações de depuração de tcerj, tcerj-gerar e tcerj-demo
 Os símbolos e as linhas do código dos programas do pacote ${CPACK_PACKAGE_NAME}, na
 mesma versão, para ler com o gdb um erro grave (um core dump) do programa
 instalado.
")
file(CHMOD "${dbg}/DEBIAN/md5sums" "${dbg}/DEBIAN/control"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# gzip: the debug sections are compressed already, and xz would take minutes
# here for a few percent.
file(MAKE_DIRECTORY "${CPACK_PACKAGE_DIRECTORY}")
execute_process(COMMAND ${dpkg_deb_exe} --root-owner-group -Zgzip --build "${dbg}"
                        "${CPACK_PACKAGE_DIRECTORY}/${pacote}_${CPACK_PACKAGE_VERSION}_${arquitetura}.deb"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
