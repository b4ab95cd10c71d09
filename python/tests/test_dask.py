# SPDX-License-Identifier: MIT
"""One column on several processes: a CSV of a million numbers converted by Dask on a local
cluster of two worker processes (on loopback) equals base50-cli's conversion of the same file,
line for line; a refused item keeps the other rows with errors="coerce", and reaches the caller
whole with errors="raise"."""

from __future__ import annotations

import subprocess
from pathlib import Path
from typing import Any, Iterator

import dask.dataframe as dd
import numpy as np
import pytest
from distributed import Client, LocalCluster, get_task_stream

import base50

ROWS = 1_000_000


@pytest.fixture(scope="module")
def client(tmp_path_factory: pytest.TempPathFactory) -> Iterator[Client]:
    with LocalCluster(
        n_workers=2,
        threads_per_worker=1,
        processes=True,
        host="127.0.0.1",  # every server of the cluster on loopback only
        dashboard_address="127.0.0.1:0",
        worker_dashboard_address="127.0.0.1:0",
        local_directory=str(tmp_path_factory.mktemp("dask")),
    ) as cluster, Client(cluster) as connected:
        addresses = [cluster.scheduler_address, *connected.scheduler_info()["workers"]]
        assert len(addresses) == 3 and all(address.startswith("tcp://127.0.0.1:") for address in addresses)
        yield connected


def cli_field(cli_path: Path, source: Path, target: Path) -> int:
    """base50-cli converting the number field of a CSV with a header, as the README shows."""
    with source.open("rb") as stdin, target.open("wb") as stdout:
        return subprocess.run(
            [str(cli_path), "encode", "--field=2", "--delimiter=,", "--header"], stdin=stdin, stdout=stdout,
            stderr=subprocess.DEVNULL,
        ).returncode


def converted_lines(target: Path) -> list[str]:
    return target.read_text(encoding="utf-8").splitlines()


def test_a_million_numbers_as_cli(client: Client, tmp_path: Path, cli_path: Path) -> None:
    numbers = tmp_path / "numbers.csv"
    values = np.random.default_rng(26).integers(0, 50**8, ROWS, dtype=np.int64)
    values[:: 1000] = np.arange(0, ROWS, 1000) % 50  # short numbers too
    numbers.write_text("id,number\n" + "".join(f"{row},{value}\n" for row, value in enumerate(values.tolist())))

    ddf = dd.read_csv(numbers, blocksize=4_000_000)
    assert ddf.npartitions >= 4
    ddf["code"] = ddf["number"].map_partitions(base50.encode, meta=("code", "object"))
    with get_task_stream(client) as tasks:
        ddf[["id", "code"]].to_csv(tmp_path / "dask.csv", single_file=True, index=False)
    assert len({task["worker"] for task in tasks.data}) == 2  # both worker processes took part

    assert cli_field(cli_path, numbers, tmp_path / "cli.csv") == 0
    dask_lines = converted_lines(tmp_path / "dask.csv")
    cli_lines = converted_lines(tmp_path / "cli.csv")
    assert (dask_lines[0], cli_lines[0]) == ("id,code", "id,number")  # base50-cli keeps the header
    assert len(dask_lines) == ROWS + 1 and dask_lines[1:] == cli_lines[1:]


def refused_rows(tmp_path: Path) -> Path:
    numbers = tmp_path / "some-refused.csv"
    items = ["885", "12a", " 49 ", "", "-5", "39062500000000", "123456789"] * 3000
    numbers.write_text("id,number\n" + "".join(f"{row},{item}\n" for row, item in enumerate(items)))
    return numbers


def test_refused_items_coerced_keep_the_other_rows(client: Client, tmp_path: Path, cli_path: Path) -> None:
    numbers = refused_rows(tmp_path)
    ddf = dd.read_csv(numbers, blocksize=50_000, dtype={"number": str}, keep_default_na=False)
    assert ddf.npartitions >= 4
    ddf["code"] = ddf["number"].map_partitions(base50.encode, errors="coerce", meta=("code", "string"))
    ddf[["id", "code"]].to_csv(tmp_path / "dask.csv", single_file=True, index=False)
    assert cli_field(cli_path, numbers, tmp_path / "cli.csv") == 1  # base50-cli leaves a refused field empty
    assert converted_lines(tmp_path / "dask.csv")[1:] == converted_lines(tmp_path / "cli.csv")[1:]


def test_a_refusal_reaches_the_caller_whole(client: Client, tmp_path: Path) -> None:
    numbers = tmp_path / "one-refused.csv"
    items = ["885"] * 20_000
    items[12_345] = "12a"
    numbers.write_text("number\n" + "".join(f"{item}\n" for item in items))
    ddf = dd.read_csv(numbers, blocksize=10_000, dtype={"number": str})
    assert ddf.npartitions >= 4
    starts = np.cumsum([0] + ddf.map_partitions(len).compute().tolist())
    index = 12_345 - int(starts[starts <= 12_345][-1])  # the item's place in its partition
    codes: Any = ddf["number"].map_partitions(base50.encode, meta=("code", "object"))
    with pytest.raises(base50.Base50Error) as caught:
        codes.compute()
    error = caught.value
    assert (str(error), error.index, error.item, error.reason) == (
        f"item {index + 1}: not a decimal number: '12a'", index, "12a", "not_a_number")
