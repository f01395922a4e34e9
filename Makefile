BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Extra CMake settings, e.g. CMAKE_FLAGS=-DORVELLA_WERROR=ON.
CMAKE_FLAGS ?=
FORMAT_FILES = find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0
# make test-asan: the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
ASAN_DIR ?= build-asan
# make fuzz: every libFuzzer target for FUZZ_SECONDS seconds (clang, in FUZZ_DIR).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# make stress: the crash test with this many kills instead of 500.
STRESS_KILLS ?= 5000
# make install: the program folder, one the user can write (home, USB stick, a shared network folder).
PREFIX ?= $(HOME)/Orvella
# The recipes read the folder from the environment, so a name with $, quotes or backquotes is taken as is.
export PREFIX

.PHONY: all deps configure program build test test-asan fuzz stress run install install-menu install-autostart uninstall-autostart dist format format-check clean tour screenshots

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

# Everything, the tests and the benchmarks included.
build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what a program folder and the menu entry need (the program, the manual, the icons): what run,
# install and dist lay out.
program: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target orvella_program

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Leaks are looked for too (the suite has none, so no suppressions).
test-asan: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELLA_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

fuzz:
	FUZZ_DIR=$(FUZZ_DIR) FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/fuzz.sh

# The crash test with many more kills; it runs long, so it is run directly rather than under CTest's limit.
stress: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tst_storage_crash
	ORVELLA_STRESS_KILLS=$(STRESS_KILLS) $(BUILD_DIR)/tests/storage/tst_storage_crash

run: program
	@bash scripts/run.sh $(BUILD_DIR)/program/orvella

# The program folder in PREFIX (a password file only when it has none) and, for the user, the menu entry
# and the icon. The program is stripped of its debugging data (49 MB against 1 MB; build/program/ keeps
# it). Quoted, so a folder name may hold blanks.
install: program
	prefix="$$(realpath -m -s -- "$$PREFIX")" && cmake --install $(BUILD_DIR) --strip --prefix "$$prefix"

# Only the menu entry and the icon, for a workstation that starts the program of a folder installed
# elsewhere (a network folder): PREFIX is that folder as this workstation sees it.
install-menu: program
	prefix="$$(realpath -m -s -- "$$PREFIX")" && cmake --install $(BUILD_DIR) --component menu --prefix "$$prefix"

# Opt-in: at login, the imminent appointments of the program folder in PREFIX in a desktop notification
# (orvella --promemoria, through an XDG autostart entry). Nothing of the kind is added by default.
install-autostart: install
	prefix="$$(realpath -m -s -- "$$PREFIX")" && "$$prefix/aggiungi-al-menu.sh" --promemoria

# Takes the login reminder away again.
uninstall-autostart:
	bash packaging/aggiungi-al-menu.sh --rimuovi-promemoria

# The release archive of the program folder, with its LEGGIMI.txt, in $(BUILD_DIR).
dist: program
	bash scripts/dist.sh $(BUILD_DIR)

format:
	$(FORMAT_FILES) | xargs -0 clang-format -i

# Fails, naming each place, when a file is not formatted as .clang-format says.
format-check: deps
	$(FORMAT_FILES) | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)

# A picture of every window in $(BUILD_DIR)/tour, on a virtual screen large enough for the work windows.
tour: build
	xvfb-run -a -s "-screen 0 1280x800x24" $(BUILD_DIR)/tests/orvella_tour $(BUILD_DIR)/tour

# The pictures of docs/screenshots (kept in git, used by the README and the manual), made again in one go
# from the tour on the same virtual screen; the next build makes Guida.pdf again with them.
# Beside them, in tema-scuro/, the main windows as they look under GNOME's dark theme: the same.
screenshots: build
	rm -f docs/screenshots/*.png docs/screenshots/tema-scuro/*.png
	xvfb-run -a -s "-screen 0 1280x800x24" $(BUILD_DIR)/tests/orvella_tour docs/screenshots
	rm -rf $(BUILD_DIR)/tour-scuro
	QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark xvfb-run -a -s "-screen 0 1280x800x24" \
	  $(BUILD_DIR)/tests/orvella_tour $(BUILD_DIR)/tour-scuro
	mkdir -p docs/screenshots/tema-scuro
	for w in frmPassword frmAvvio frmClienti frmAgenda frmArchivio_Scadenze frmMenuRiepCosti frmPubblicazione; do \
	  cp $(BUILD_DIR)/tour-scuro/$$w.png docs/screenshots/tema-scuro/; done
	cmake --build $(BUILD_DIR) -j $(JOBS) --target orvella_manual
