"""The same tables over many partitions on a local Dask cluster equal the single-process ones."""

import random

import pandas as pd
import pytest

import ardix

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")

STRINGS = [
    "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1975/HEX:4////////",
    "DX/MUR+CLBRS/LWAL/DY/MUR+CLBRS/LWAL/YBET:1950,1970/HBET:3,1////////",
    "DX/W/LFM/DY/W/LFM/YPRE:1940/HEX:2////////",
    "DX/CR/LFM/DY/CR/LFM/YEX:1/2/HEX:3+HBEX:1////////",
    "DX/W/LFM/DY/W/LFM/Y99/HEX:2////////",  # invalid
]


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster:
        with distributed.Client(cluster) as connected:
            yield connected


def test_partitions_on_two_workers_give_the_single_process_result(client):
    rng = random.Random(11)
    frame = pd.DataFrame({
        "taxonomy": [rng.choice(STRINGS) for _ in range(100_000)],
        "number": [rng.randint(1, 9) for _ in range(100_000)],
    })
    inventory = dd.from_pandas(frame, npartitions=4)

    tables = inventory.taxonomy.map_partitions(ardix.to_frame).compute()
    pd.testing.assert_frame_equal(tables, ardix.to_frame(frame.taxonomy))

    counted = inventory.groupby("taxonomy").number.agg(["count", "sum"]).compute()
    combined = ardix.summary(counted.index, weight=counted["sum"], rows=counted["count"])
    whole = ardix.summary(frame, weight="number")
    assert (combined.rows, combined.valid_rows, combined.typologies) == (whole.rows, whole.valid_rows, whole.typologies)
    assert combined.total_weight == whole.total_weight
    pd.testing.assert_frame_equal(combined.attributes, whole.attributes)
    columns = ["taxonomy", "rows", "weight", "share"]
    pd.testing.assert_frame_equal(combined.top[columns], whole.top[columns])
