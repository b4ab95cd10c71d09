-- A query over a million rows runs the functions in parallel workers, and an error raised in a
-- worker reaches the client with its message.
CREATE TABLE numbers AS SELECT n::bigint FROM generate_series(1, 1000000) AS n;
ANALYZE numbers;
SET max_parallel_workers_per_gather = 2;
SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;

EXPLAIN (COSTS OFF, VERBOSE)
SELECT count(*) FILTER (WHERE base50_decode(base50_encode(n)) = n), sum(length(base50_encode(n))) FROM numbers;
SELECT count(*) FILTER (WHERE base50_decode(base50_encode(n)) = n), sum(length(base50_encode(n))) FROM numbers;

-- The plan's workers did start.
CREATE FUNCTION workers_launched(query text) RETURNS int LANGUAGE plpgsql AS $$
DECLARE
  plan json;
BEGIN
  EXECUTE 'EXPLAIN (ANALYZE, FORMAT JSON) ' || query INTO plan;
  RETURN (plan -> 0 -> 'Plan' -> 'Plans' -> 0 ->> 'Workers Launched')::int;
END $$;
SELECT workers_launched('SELECT sum(length(base50_encode(n))) FROM numbers') > 0 AS ran_in_workers;

-- Only the workers scan, so the error comes from one of them.
SET parallel_leader_participation = off;
INSERT INTO numbers VALUES (39062500000000);
SELECT sum(length(base50_encode(n))) FROM numbers;
DROP TABLE numbers;
