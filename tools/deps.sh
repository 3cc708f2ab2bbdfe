# Sourced by ./run and ./test: installs the Debian packages the build needs.
# Runs apt-get update once, and only when something is missing; needs root to
# install (without root it names what is missing and stops). With HM_FUZZ=1
# (tools/fuzz.sh) clang and its fuzzer runtime are wanted too.
HM_PACKAGES="cmake g++ make pkg-config libsqlite3-dev liblz4-dev librapidxml-dev libasio-dev
libcpp-httplib-dev libssl-dev ca-certificates zlib1g-dev libbrotli-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev"
HM_FUZZ_PACKAGES="clang libclang-rt-dev"

hm_install_packages() {
    local missing="" wanted="$HM_PACKAGES"
    [ "${HM_FUZZ:-}" = 1 ] && wanted="$wanted $HM_FUZZ_PACKAGES"
    for package in $wanted; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" != 0 ]; then
        echo "missing Debian packages:$missing (run as root to install them)" >&2
        return 1
    fi
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing
}
