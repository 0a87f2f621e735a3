# make run     : install what running needs, build optimised (build-release/), start Zephlin
# make demo    : the same build (an existing one is only brought up to date), started on a
#                throw-away profile with a copy of examples/cstrike and a sample skin server on
#                127.0.0.1 (scripts/demo)
# make test    : install what building and testing need, build (with AddressSanitizer and
#                UBSan), run every test
# make package : install the packaging tools, build the Debian package
#                build-release/package/zephlin_<version>-<revision>_<arch>.deb
# make check-package : the package, then its contents and lintian's verdict (scripts/check-package)
# make install : install the optimised build under PREFIX (default /usr/local)
# make bench   : build and run every benchmark (optimised build), then print the table of ratios
# make format  : format every source with clang-format (Debian 12's, version 14)
# make test-windows-core : cross-build the core tests for Windows (MinGW-w64) and run them under
#                Wine, with TEMP in a folder whose name is not ASCII; builds GoogleTest and libzip
#                for Windows once into WINDOWS_DEPS
# make windows : cross-build zephlin.exe (Release) into build-windows/; the first run builds the
#                Windows Qt into WINDOWS_DEPS (scripts/windows-deps: about 40 minutes)
# make test-windows : the core and widget tests for Windows, run under Wine (the widget tests on
#                Qt's headless "minimal" platform with Windows' fonts: the offscreen one needs
#                FreeType, which the Windows Qt is built without)
# make windows-installer : the setup program build-windows/Zephlin-<version>-setup.exe (NSIS),
#                with every DLL the program needs (scripts/make-windows-installer)
# make test-windows-installer : the setup program installed silently under Wine, the program
#                started and photographed (build-windows/Zephlin-<version>-setup.png), uninstalled
BUILD ?= build
WINDOWS_DEPS ?= $(HOME)/.cache/zephlin-windows
WINDOWS_BUILD ?= build-windows
WINDOWS_CORE_BUILD ?= build-windows-core
RELEASE_BUILD ?= build-release
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Debian's hardening flags (fortify, stack protector, relro, bind now) for the optimised build,
# which is the one packaged; without debugging information, which the package strips anyway.
BUILD_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags
RELEASE_CXXFLAGS = $$($(BUILD_FLAGS) --get CPPFLAGS) $$($(BUILD_FLAGS) --get CXXFLAGS)
RELEASE_LDFLAGS = $$($(BUILD_FLAGS) --get LDFLAGS)

.PHONY: all deps configure build release run demo test check-style format package check-package install \
	bench clean test-windows-core windows test-windows windows-installer test-windows-installer

all: build

deps:
	@bash scripts/install-deps run test

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEPHLIN_SANITIZE=ON -DZEPHLIN_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

release:
	@bash scripts/install-deps run
	@cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPHLIN_SANITIZE=OFF \
	  -DZEPHLIN_TESTS=OFF -DZEPHLIN_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$(RELEASE_CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(RELEASE_LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$(RELEASE_LDFLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(RELEASE_LDFLAGS)" \
	  >/dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)

run: release
	$(RELEASE_BUILD)/zephlin

demo: release
	@bash scripts/demo $(RELEASE_BUILD)

SOURCES = $(shell find src tests bench -name '*.cpp' -o -name '*.h')

# Every source formatted, and every include pointing down the floor plan.
check-style: deps
	@clang-format --dry-run --Werror $(SOURCES)
	@python3 scripts/check-floor-plan

format: deps
	@clang-format -i $(SOURCES)

test: build check-style
	@tmp=$$(mktemp -d) && mkdir -p $$tmp/config $$tmp/data $$tmp/home && trap 'rm -rf "$$tmp"' EXIT && \
	  cd $(BUILD) && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$$tmp/config XDG_DATA_HOME=$$tmp/data \
	  HOME=$$tmp/home ctest --output-on-failure -j $(JOBS) --timeout 120

package: release
	@bash scripts/install-deps package
	@rm -f $(RELEASE_BUILD)/package/*.deb
	@cd $(RELEASE_BUILD) && cpack -G DEB >/dev/null
	@ls $(RELEASE_BUILD)/package/*.deb

# Builds the package and checks what it holds and that the program in it runs.
check-package: package
	@bash scripts/check-package $(RELEASE_BUILD)/package/*.deb

install: release
	cmake --install $(RELEASE_BUILD) --prefix $(PREFIX)

bench:
	@bash scripts/install-deps run bench
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPHLIN_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS) --target zephlin_bench
	@bash bench/run build-bench/bench

# The Windows builds: cross-compiled with the project's MinGW-w64 toolchain file against the
# libraries in WINDOWS_DEPS, run under Wine in a throw-away prefix (scripts/wine-run).
WINDOWS_CMAKE = cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	-DZEPHLIN_WINDOWS_PREFIX=$(WINDOWS_DEPS)/prefix -DZEPHLIN_PCH=OFF -DZEPHLIN_BENCH=OFF \
	-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
WINDOWS_DLLS = --dlls $(WINDOWS_DEPS)/prefix/bin

test-windows-core:
	@bash scripts/windows-deps --core $(WINDOWS_DEPS)
	@$(WINDOWS_CMAKE) -S . -B $(WINDOWS_CORE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZEPHLIN_QT=OFF \
	  -DZEPHLIN_WERROR=ON >/dev/null
	@cmake --build $(WINDOWS_CORE_BUILD) -j $(JOBS) --target core_tests
	@bash scripts/wine-run $(WINDOWS_DLLS) --prepare tests/support/wine-nonascii-temp \
	  $(WINDOWS_CORE_BUILD)/tests/core_tests.exe

windows:
	@bash scripts/windows-deps $(WINDOWS_DEPS)
	@$(WINDOWS_CMAKE) -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release -DZEPHLIN_TESTS=OFF \
	  >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)

test-windows: test-windows-core
	@bash scripts/windows-deps $(WINDOWS_DEPS)
	@$(WINDOWS_CMAKE) -S . -B $(WINDOWS_BUILD)-tests -DCMAKE_BUILD_TYPE=Debug -DZEPHLIN_WERROR=ON \
	  >/dev/null
	@cmake --build $(WINDOWS_BUILD)-tests -j $(JOBS) --target ui_tests
	@ZEPHLIN_QT_PLATFORM=minimal:enable_fonts ZEPHLIN_QT_PLUGINS=Z:$(abspath $(WINDOWS_DEPS))/prefix/plugins \
	  ZEPHLIN_WINE_GAME=0 xvfb-run -a bash scripts/wine-run $(WINDOWS_DLLS) \
	  --prepare tests/support/wine-nonascii-temp $(WINDOWS_BUILD)-tests/tests/ui_tests.exe

windows-installer: windows
	@bash scripts/make-windows-installer $(WINDOWS_BUILD) $(WINDOWS_DEPS)/prefix

test-windows-installer: windows-installer
	@bash scripts/test-windows-installer $(WINDOWS_BUILD)/Zephlin-*-setup.exe

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) build-bench $(WINDOWS_BUILD) $(WINDOWS_BUILD)-tests \
	  $(WINDOWS_CORE_BUILD)
