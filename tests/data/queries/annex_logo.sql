select * from logo
