# Sourced by the tests that run the filter as the calibrator's udevmon job
# does. job_options: the filter's options in the job on standard input, as
# eckenrichter-calibrate --format udevmon writes it; nothing where it holds
# no such chain.
job_options() {
    sed -n 's/^- JOB: "interception -g \$DEVNODE | [^ ]*eckenrichter-filter \(.*\) | uinput -d \$DEVNODE"$/\1/p'
}
