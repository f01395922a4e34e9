# Run by `cmake --install`: gives the user who installs a menu entry, orvella.desktop, that starts the
# program of the installed folder, and the program's icon, both under their own data folder
# ($XDG_DATA_HOME, or ~/.local/share). Given: icon_svg, and icon_dir holding <size>x<size>/orvella.png
# for each of icon_sizes.
# Installing another folder later points the entry at that one: a user has one Orvella in the menu.

set(program_folder "${CMAKE_INSTALL_PREFIX}")
if(NOT IS_ABSOLUTE "${program_folder}")
  message(FATAL_ERROR "The program folder must be given as a full path: ${program_folder}")
endif()
# A menu entry writes a '%' as "%%", but GLib (GNOME, Xfce) looks for the program before reading it
# that way, finds nothing and hides the entry; a line break, a tab or any other control character
# cannot be written in an entry at all.
string(ASCII 1 first_control)
string(ASCII 31 last_control)
string(ASCII 127 delete)
string(REGEX MATCH "[%${first_control}-${last_control}${delete}]" unwritable "${program_folder}")
if(NOT unwritable STREQUAL "")
  message(WARNING "No menu entry made: desktops cannot start a program from a folder whose name holds '%' "
                  "or a control character such as a tab or a line break (${program_folder}). The program "
                  "folder itself works: start orvella from it, or install into a folder with a plainer name.")
  return()
endif()

# Where the user's menu entries and icons live (the freedesktop base directory rules).
set(data_home "$ENV{XDG_DATA_HOME}")
if(NOT IS_ABSOLUTE "${data_home}")
  if("$ENV{HOME}" STREQUAL "")
    message(FATAL_ERROR "Neither XDG_DATA_HOME nor HOME is set: no place for the menu entry")
  endif()
  set(data_home "$ENV{HOME}/.local/share")
endif()
set(data_home "$ENV{DESTDIR}${data_home}")

# Exec holds the executable as one quoted argument: inside the quotes \ " ` $ are escaped with a
# backslash, and then, as in every string value of the file, each backslash is doubled.
set(exec "${program_folder}/orvella")
string(REPLACE [[\]] [[\\]] exec "${exec}")
foreach(special [["]] [[`]] [[$]])
  string(REPLACE "${special}" "\\${special}" exec "${exec}")
endforeach()
string(REPLACE [[\]] [[\\]] exec "${exec}")
# Path is a plain string value.
string(REPLACE [[\]] [[\\]] path "${program_folder}")

set(entry "[Desktop Entry]
Type=Application
Version=1.4
Name=Orvella
GenericName=Agenda e contatti
Comment=Agenda degli appuntamenti con gli avvisi e archivio dei contatti
Exec=\"${exec}\"
Path=${path}
Icon=orvella
Terminal=false
StartupNotify=true
Categories=Office;Calendar;ContactManagement;
Keywords=agenda;appuntamenti;scadenze;contatti;clienti;rubrica;
")
set(applications "${data_home}/applications")
message(STATUS "Installing: ${applications}/orvella.desktop")
file(MAKE_DIRECTORY "${applications}")
# Written beside the entry and then renamed, so a desktop watching the folder never reads half an entry.
file(WRITE "${applications}/.orvella.desktop.new" "${entry}")
file(RENAME "${applications}/.orvella.desktop.new" "${applications}/orvella.desktop")

set(hicolor "${data_home}/icons/hicolor")
file(INSTALL "${icon_svg}" DESTINATION "${hicolor}/scalable/apps")
foreach(size IN LISTS icon_sizes)
  file(INSTALL "${icon_dir}/${size}x${size}/orvella.png" DESTINATION "${hicolor}/${size}x${size}/apps")
endforeach()
