# Sourced by the tests that end a running game with a signal.

# stop_by_signal SIGNAL DATA_DIR PID: sends SIGNAL to PID once its store in
# DATA_DIR is open (its signal handler is in by then) and gives it 5 s to
# end. Sets `status` to its exit status, or fails when it had to be killed.
stop_by_signal() {
    waited=0
    while [ ! -e "$2/preferences.sqlite3" ] && [ $waited -lt 300 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    sleep 0.5
    kill -s "$1" "$3"
    waited=0
    while kill -0 "$3" 2>/dev/null && [ $waited -lt 50 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$3" 2>/dev/null; then
        kill -s KILL "$3"
        wait "$3"
        return 1
    fi
    wait "$3"
    status=$?
}
