"""What the Python module's tests share: ardix-cli beside the module, to compare with."""

import os
import subprocess

import pytest


@pytest.fixture(scope="session")
def cli():
    """Runs ardix-cli with arguments and standard input; returns its completed process."""
    program = os.environ["ARDIX_CLI"]

    def run(*arguments, stdin=""):
        return subprocess.run(
            [program, *arguments], input=stdin, capture_output=True, text=True, encoding="utf-8", check=False
        )

    return run
