"""kelvad-calc copied with the shipped data files into a scratch program directory of its own,
so that no test reads or writes the files beside the built program."""
import os
import shutil


def program_in(scratch, binary, data_dir):
    """Copies the program and the data files into `scratch`; returns the program's path there."""
    program = os.path.join(scratch, "kelvad-calc")
    shutil.copy(binary, program)
    for name in os.listdir(data_dir):
        shutil.copy(os.path.join(data_dir, name), scratch)
    return program
