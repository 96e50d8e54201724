select * from tabempresa order by empresa ascending
