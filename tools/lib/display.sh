# Shared by tools/demo, tools/screens and tools/bench/run-startup (sourced, not run).

# Starts Xvfb on a free display number and exports DISPLAY; its pid goes to XVFB_PID. Xvfb picks the number
# itself and writes it once it listens (-displayfd): two scripts starting at the same moment that each chose
# the first number without a lock file met on one display, and the second's clients died with the first's
# server.
start_xvfb() {
  local numberFile
  numberFile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  XVFB_PID=$!
  local i n=""
  # Up to 30 s: a machine busy with tests may take its time to start a server.
  for i in $(seq 1 300); do
    n="$(tr -dc '0-9' <"$numberFile")"
    [ -n "$n" ] && break
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then rm -f "$numberFile"; echo "Xvfb did not start" >&2; return 1; fi
    sleep 0.1
  done
  rm -f "$numberFile"
  if [ -z "$n" ]; then
    kill "$XVFB_PID" 2>/dev/null
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$n"
}

# Starts the test service with the sample data; its pid goes to SERVICE_PID and the KIV_HOST_* variables
# that point a client at it are exported. $1: the build folder, $2: a file for the service's output.
start_sample_service() {
  local build="$1" log="$2" env_file
  env_file="$(mktemp)"
  rm -f "$env_file"
  "$build/bin/kiv-test-service" --sample-data --env "$env_file" >"$log" 2>&1 &
  SERVICE_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$env_file" ] && grep -q '^account ' "$log" && break
    if ! kill -0 "$SERVICE_PID" 2>/dev/null; then echo "the test service did not start:" >&2; cat "$log" >&2; return 1; fi
    sleep 0.1
  done
  set -a
  # shellcheck disable=SC1090
  . "$env_file"
  set +a
  rm -f "$env_file"
}

# A private runtime folder when the session has none (the client keeps its lock there).
ensure_runtime_dir() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "${XDG_RUNTIME_DIR}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
  fi
  # The web views refuse their sandbox as root.
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
}
